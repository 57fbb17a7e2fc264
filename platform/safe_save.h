#pragma once
// Writing any file so that a failed save never damages what was there before, and a save never
// puts a plain file in place of something else.
#include "platform/byte_sink.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <string>

namespace brisolt {

// How long a save may wait on its file: a FIFO, a device or a network mount can keep it waiting
// for good. A window must not freeze on one; a command-line program waits, as any does.
struct SaveWaiting {
    // How long opening, writing or committing may go on without progress before the save fails.
    std::chrono::milliseconds stallLimit;
    // Called every few milliseconds while the save waits, so that a window keeps painting.
    std::function<void()> whileWaiting;
};

// Writes bytes to path, in the way saveTargetOf (save_target.h) chooses for what is there:
// - a new file, or a regular file of one name in a folder open to new files (also when
//   reached through a symbolic link, which stays), through QSaveFile, keeping the old file's
//   permissions, owner and group; a failure leaves any existing file byte for byte as it was,
//   and nothing else is left behind (no temporary file). When the new file cannot be given the
//   old one's owner and group, the file is written in place instead;
// - anything else (a device, a FIFO, a file with other names, a file in a folder closed to new
//   files) in place: emptied, then written, so a failure part way leaves it cut short.
// Without `waiting`, everything happens on the calling thread, and a FIFO is opened as any
// program opens one: the save waits until a reader comes, and then as long as the reader takes.
// With it, the file is opened, written and committed on a thread of its own while `produce` runs
// on the caller's: a target that cannot be opened at once (a FIFO nobody reads) fails at once,
// and opening that takes longer than waiting->stallLimit fails with "Cannot create file",
// writing or committing that makes no progress for as long with the write error. A file thread
// that never comes back is left behind; the file it was writing is abandoned.
// Throws Error("Cannot create file <path>") when the file cannot be created or opened (no such
// folder, no permission, path is a folder or a socket, ...), and Error(writeFailure) when
// writing or committing fails (disk full, a FIFO's reader gone, ...).
void saveFile(const QString& path, const QByteArray& bytes, const std::string& writeFailure,
              const SaveWaiting* waiting = nullptr);

// saveFile for bytes made a chunk at a time: `produce` is called once, with the file's sink,
// which it may call any number of times. An exception from `produce` leaves
// nothing behind either, and propagates.
void saveFileFrom(const QString& path, const std::function<void(const ByteSink&)>& produce,
                  const std::string& writeFailure, const SaveWaiting* waiting = nullptr);

}  // namespace brisolt
