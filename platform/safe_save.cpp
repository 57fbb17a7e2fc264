#include "platform/safe_save.h"

#include "engine/errors.h"
#include "platform/broken_pipe_as_error.h"
#include "platform/save_target.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace brisolt {
namespace {

using Producer = std::function<void(const ByteSink&)>;

std::string cannotCreate(const QString& path)
{
    return "Cannot create file " + path.toStdString();
}

// Produces into `file` and flushes it; the caller completes or abandons the file.
void produceInto(QFileDevice& file, const Producer& produce, const std::string& writeFailure)
{
    // Bytes may wait in Qt's buffer, so a full disk can first show at the flush.
    produce([&](QByteArrayView chunk) {
        if (file.write(chunk.data(), chunk.size()) != chunk.size())
            throw Error(writeFailure);
    });
    if (!file.flush())
        throw Error(writeFailure);
}

// The safe replacement. False, before anything is produced, when the new file cannot take the
// old one's owner and group: replacing would hand the file to whoever saves it.
bool replace(const QString& shownPath, const SaveTarget& target, const Producer& produce,
             const std::string& writeFailure)
{
    QSaveFile file(target.path);
    // Qt's default, stated because the guarantee rests on it: with the fallback, a folder that
    // refuses the temporary file makes Qt write straight into the target, which a failure then
    // leaves truncated. Such a target is written in place knowingly, by saveTargetOf's choice.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(cannotCreate(shownPath));
    if (target.owner && ::fchown(file.handle(), target.owner->user, target.owner->group) != 0)
        return false;  // the destructor removes the temporary file
    // On any failure the destructor removes the temporary file and the target stays untouched.
    produceInto(file, produce, writeFailure);
    if (!file.commit())
        throw Error(writeFailure);
    return true;
}

// Truncating and then writing is the only way into an object that must stay what it is; a
// failure part way leaves it cut short, which no order of steps could avoid.
void writeInPlace(const QString& path, const Producer& produce, const std::string& writeFailure)
{
    const BrokenPipeAsError brokenPipe;
    QFile file(path);
    // A FIFO's open waits for a reader, as it does for any program writing to it: a reader
    // that comes later (a command started after this one) still gets the text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(cannotCreate(path));
    produceInto(file, produce, writeFailure);
}

// Writes a chunk whole through a descriptor that never blocks, waiting for room as `waiting`
// allows.
void writeWithoutBlocking(int descriptor, QByteArrayView chunk, const std::string& writeFailure,
                          const SaveWaiting& waiting)
{
    using Clock = std::chrono::steady_clock;
    // Short enough for a window to paint smoothly between two waits.
    constexpr int pollMilliseconds = 20;
    Clock::time_point lastProgress = Clock::now();
    while (!chunk.isEmpty()) {
        const ssize_t written = ::write(descriptor, chunk.data(), std::size_t(chunk.size()));
        if (written > 0) {
            chunk = chunk.sliced(written);
            lastProgress = Clock::now();
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (Clock::now() - lastProgress >= waiting.stallLimit)
                throw Error(writeFailure);
            pollfd ready{descriptor, POLLOUT, 0};
            ::poll(&ready, 1, pollMilliseconds);
            if (waiting.whileWaiting)
                waiting.whileWaiting();
        } else {
            throw Error(writeFailure);
        }
    }
}

// writeInPlace for a caller that must not block: a FIFO without a reader is refused at its
// open (ENXIO) rather than waited for, and a full pipe is waited on a bounded time.
void writeInPlaceWithoutBlocking(const QString& path, const Producer& produce, const std::string& writeFailure,
                                 const SaveWaiting& waiting)
{
    const BrokenPipeAsError brokenPipe;
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0)
        throw Error(cannotCreate(path));
    const struct Closer {
        int descriptor;
        ~Closer() { ::close(descriptor); }
    } closer{descriptor};
    produce([&](QByteArrayView chunk) { writeWithoutBlocking(descriptor, chunk, writeFailure, waiting); });
}

}  // namespace

void saveFile(const QString& path, const QByteArray& bytes, const std::string& writeFailure,
              const SaveWaiting* waiting)
{
    saveFileFrom(path, [&](const ByteSink& write) { write(bytes); }, writeFailure, waiting);
}

void saveFileFrom(const QString& path, const Producer& produce, const std::string& writeFailure,
                  const SaveWaiting* waiting)
{
    const SaveTarget target = saveTargetOf(path);
    if (target.method == SaveTarget::Method::replace && replace(path, target, produce, writeFailure))
        return;
    if (waiting)
        writeInPlaceWithoutBlocking(path, produce, writeFailure, *waiting);
    else
        writeInPlace(path, produce, writeFailure);
}

}  // namespace brisolt
