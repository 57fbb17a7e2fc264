#include "platform/safe_save.h"

#include "base/errors.h"
#include "platform/broken_pipe_as_error.h"
#include "platform/byte_channel.h"
#include "platform/save_target.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace brisolt {
namespace {

using Producer = std::function<void(const ByteSink&)>;

// Short enough for a window to paint smoothly between two waits.
constexpr std::chrono::milliseconds waitSlice(20);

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

// writeInPlace, but a target that cannot be opened at once (a FIFO nobody reads) fails at once
// instead of being waited for. Writing then waits as long as it takes: the thread that saves
// bounds how long it waits for this one.
void writeInPlaceOpenedAtOnce(const QString& path, const Producer& produce, const std::string& writeFailure)
{
    const BrokenPipeAsError brokenPipe;
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0)
        throw Error(cannotCreate(path));
    QFile file;
    if (::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0
        || !file.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        throw Error(cannotCreate(path));
    }
    produceInto(file, produce, writeFailure);
}

void saveOnThisThread(const QString& path, const Producer& produce, const std::string& writeFailure,
                      bool openedAtOnce)
{
    const SaveTarget target = saveTargetOf(path);
    if (target.method == SaveTarget::Method::replace && replace(path, target, produce, writeFailure))
        return;
    if (openedAtOnce)
        writeInPlaceOpenedAtOnce(path, produce, writeFailure);
    else
        writeInPlace(path, produce, writeFailure);
}

// What the thread that writes the file tells the thread that saves.
struct FileSide {
    ByteChannel channel;
    std::mutex mutex;
    std::condition_variable changed;
    bool opened = false;
    bool finished = false;
    std::exception_ptr failure;
};

// Waits until `ready` (read under the lock) or the stall limit passes, calling whileWaiting
// every few milliseconds; false when the limit passed.
bool waitFor(FileSide& side, const std::function<bool()>& ready, const SaveWaiting& waiting)
{
    const auto limit = std::chrono::steady_clock::now() + waiting.stallLimit;
    for (;;) {
        {
            std::unique_lock lock(side.mutex);
            if (side.changed.wait_for(lock, waitSlice, ready))
                return true;
        }
        if (std::chrono::steady_clock::now() >= limit)
            return false;
        if (waiting.whileWaiting)
            waiting.whileWaiting();
    }
}

// The file is opened, written and committed on a thread of its own, since each step can wait in
// the system for good (a FIFO, a device, a network mount that stopped answering); the runs are
// walked here, and their chunks handed over a channel. This thread waits for each step at most
// the stall limit; a thread that never returns is left behind, its file abandoned.
void saveWithoutFreezing(const QString& path, const Producer& produce, const std::string& writeFailure,
                         const SaveWaiting& waiting)
{
    const auto side = std::make_shared<FileSide>();
    std::thread([side, path, writeFailure] {
        std::exception_ptr failure;
        try {
            const auto copyChannel = [&side](const ByteSink& sink) {
                {
                    const std::lock_guard lock(side->mutex);
                    side->opened = true;
                }
                side->changed.notify_all();
                std::vector<char> chunk(256 * 1024);
                while (const std::size_t read = side->channel.read(chunk.data(), chunk.size()))
                    sink(QByteArrayView(chunk.data(), qsizetype(read)));
            };
            saveOnThisThread(path, copyChannel, writeFailure, true);
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(side->mutex);
        side->finished = true;
        side->failure = failure;
        side->changed.notify_all();
    }).detach();

    const auto rethrowFailure = [&side] {
        const std::lock_guard lock(side->mutex);
        if (side->failure)
            std::rethrow_exception(side->failure);
    };
    if (!waitFor(*side, [&side] { return side->opened || side->finished; }, waiting)) {
        side->channel.fail(std::make_exception_ptr(Error(cannotCreate(path))));
        throw Error(cannotCreate(path));
    }
    rethrowFailure();
    try {
        produce([&](QByteArrayView chunk) {
            auto lastProgress = std::chrono::steady_clock::now();
            while (!side->channel.write(chunk, waitSlice)) {
                {
                    const std::lock_guard lock(side->mutex);
                    if (side->finished)  // it failed and reads no more
                        std::rethrow_exception(side->failure ? side->failure
                                                             : std::make_exception_ptr(Error(writeFailure)));
                }
                if (std::chrono::steady_clock::now() - lastProgress >= waiting.stallLimit)
                    throw Error(writeFailure);
                if (waiting.whileWaiting)
                    waiting.whileWaiting();
            }
        });
    } catch (...) {
        // The file's thread stops too, leaving the old file as it was; its end is waited for, so
        // that nothing of the save is left behind when this returns.
        side->channel.fail(std::current_exception());
        waitFor(*side, [&side] { return side->finished; }, waiting);
        throw;
    }
    side->channel.close();
    if (!waitFor(*side, [&side] { return side->finished; }, waiting)) {
        side->channel.fail(std::make_exception_ptr(Error(writeFailure)));
        throw Error(writeFailure);
    }
    rethrowFailure();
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
    if (waiting)
        saveWithoutFreezing(path, produce, writeFailure, *waiting);
    else
        saveOnThisThread(path, produce, writeFailure, false);
}

}  // namespace brisolt
