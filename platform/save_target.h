#pragma once
// How a save treats what it finds at its path. A temporary file renamed over the target is the
// safe way (a failure leaves the old file as it was), but a rename puts a new regular file in
// place of whatever was there: right for a plain file of one name, wrong for anything else.
#include <QString>

#include <sys/types.h>

#include <optional>

namespace brisolt {

struct SaveTarget {
    enum class Method {
        // A temporary file beside the target, renamed over it once complete.
        replace,
        // Into the object already there, emptied first: a device, a FIFO, a socket (which
        // cannot be opened, and so fails), a file with more than one name, a file in a folder
        // that refuses new files.
        inPlace,
    };
    struct Owner {
        uid_t user;
        gid_t group;
    };

    Method method;
    // Where the text goes: for a replacement, the file a symbolic link finally names, so that
    // the link stays a link; for a write in place, the path as given.
    QString path;
    // The owner and group of the file replaced, which the new file must keep; none when there
    // is no file yet.
    std::optional<Owner> owner;
};

// Looks at what `path` names now, following symbolic links. A path that names nothing yet, or
// that cannot be looked at, is a replacement, which then reports its own failure.
SaveTarget saveTargetOf(const QString& path);

}  // namespace brisolt
