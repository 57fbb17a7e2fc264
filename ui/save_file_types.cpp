#include "ui/save_file_types.h"

#include <QCoreApplication>
#include <QStringList>

#include <stdexcept>
#include <string_view>

namespace brisolt {
namespace {

struct FileType {
    std::string_view format;  // the save format's name
    const char* description;  // marked for translation in the context below
    const char* patterns;
};

constexpr char context[] = "brisolt::SaveFileTypes";

// RTF is offered under the extension a word processor opens, as the colour view's own format has
// always been saved.
constexpr FileType fileTypes[] = {
    {"txt", QT_TRANSLATE_NOOP("brisolt::SaveFileTypes", "Text  (*.txt)"), "*.txt"},
    {"rtf", QT_TRANSLATE_NOOP("brisolt::SaveFileTypes", "Document Word (*.doc)"), "*.doc"},
    {"odt", QT_TRANSLATE_NOOP("brisolt::SaveFileTypes", "Документ OpenDocument (*.odt)"), "*.odt"},
};

const FileType& fileTypeOf(const SaveFormat& format)
{
    for (const FileType& type : fileTypes) {
        if (type.format == format.name)
            return type;
    }
    // Every format a view saves in has its file type above: the save dialogs' tests ask for both views'.
    throw std::logic_error("a save format without a file type");
}

}  // namespace

QString saveDialogFilterOf(SaveFormat::View view)
{
    QStringList filters;
    for (const SaveFormat* format : saveFormatsOf(view)) {
        const FileType& type = fileTypeOf(*format);
        filters << QCoreApplication::translate(context, type.description) + u'|' + QLatin1String(type.patterns);
    }
    return filters.join(u'|');
}

}  // namespace brisolt
