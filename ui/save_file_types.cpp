/*
 * Turns a view's save formats into one bar-separated filter, such as "A|*.a|B|*.b".
 */
#include "ui/save_file_types.h"

#include <QCoreApplication>
#include <QStringList>

namespace brisolt {

QString saveDialogFilterOf(SourceView view)
{
    QStringList filters;
    for (const OutputFormat* format : windowSaveFormatsOf(view)) {
        // Relies on each format that windowSaveFormatsOf returns having a windowFileType.
        const WindowFileType& type = *format->windowFileType;
        filters << QCoreApplication::translate("brisolt::SaveFileTypes", type.description) + u'|'
                       + QLatin1StringView(type.patterns);
    }
    return filters.join(u'|');
}

}  // namespace brisolt
