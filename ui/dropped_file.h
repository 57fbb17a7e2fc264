#pragma once
// What a drag onto a tab page may carry to be opened as a picture.
#include <QString>

#include <optional>

class QMimeData;

namespace brisolt {

// The file named, when the data's URLs are exactly one local file; nothing for plain text,
// several files or a remote address. Whether the file is a picture is left to the loader, which
// says why it is not.
std::optional<QString> droppedFile(const QMimeData& data);

}  // namespace brisolt
