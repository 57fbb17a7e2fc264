#include "documents/save_formats.h"

#include "documents/odt_writer.h"
#include "documents/plain_text_of_runs.h"
#include "documents/rtf_writer.h"

#include <QStringList>

namespace brisolt {
namespace {

// Only the OpenDocument writer stages its bytes, and so can fail by itself.
void writePlainTextFile(const StyledRuns& runs, const ByteSink& sink, const std::string&)
{
    writePlainText(runs, sink);
}

void writeRtfFile(const StyledRuns& runs, const ByteSink& sink, const std::string&)
{
    writeRtf(runs, sink);
}

}  // namespace

// Constant-initialised: no file's static objects can see the table before it is filled.
constinit const std::array<SaveFormat, 3> saveFormats{{
    // The first walk chooses the code page (unless the runs' pieces tell it).
    {"txt", SaveFormat::View::plain, u"Text  (*.txt)|*.txt", writePlainTextFile, 2},
    // RTF under the extension a word processor opens, as the colour view's own format has always
    // been saved; the converter names its files .rtf.
    {"rtf", SaveFormat::View::colour, u"Document Word (*.doc)|*.doc", writeRtfFile, 1},
    {"odt", SaveFormat::View::colour, u"Документ OpenDocument (*.odt)|*.odt", writeOdt, 1},
}};

std::vector<const SaveFormat*> saveFormatsOf(SaveFormat::View view)
{
    std::vector<const SaveFormat*> rows;
    for (const SaveFormat& format : saveFormats) {
        if (format.view == view)
            rows.push_back(&format);
    }
    return rows;
}

QString saveDialogFilterOf(SaveFormat::View view)
{
    QStringList filters;
    for (const SaveFormat* format : saveFormatsOf(view))
        filters << QString::fromUtf16(format->filter);
    return filters.join(u'|');
}

}  // namespace brisolt
