/*
 * Picks the file name out of dragged data; counting the URLs first keeps constFirst() off an empty
 * list.
 */
#include "ui/dropped_file.h"

#include <QMimeData>
#include <QUrl>

namespace brisolt {

std::optional<QString> droppedFile(const QMimeData& data)
{
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return std::nullopt;
    return urls.constFirst().toLocalFile();
}

}  // namespace brisolt
