#include "platform/safe_save.h"

#include "base/errors.h"
#include "tests/support/fakes.h"
#include "tests/support/save_target_kinds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

namespace brisolt {
namespace {

using testing::errorOf;
using testing::PermissionBitsBindRoot;

// No file of this process may grow past a few bytes while this lives, and a write past that
// fails with EFBIG instead of ending the process with SIGXFSZ: a disk filling up mid-save.
class FullDisk {
public:
    FullDisk()
    {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previousLimit);
        rlimit tiny = previousLimit;
        tiny.rlim_cur = 8;  // lowering the soft limit needs no privilege, raising it back neither
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &previousLimit);
        std::signal(SIGXFSZ, previousHandler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit previousLimit{};
    void (*previousHandler)(int) = nullptr;
};

// ReadOnlyFolder: the folder and existing.txt are read-only.
enum class Trouble { None, ReadOnlyFolder, FullDisk };

struct SaveFailure {
    const char* name;
    const char* target;  // inside the test folder, which holds "existing.txt" and "inner/"
    Trouble trouble;
    qsizetype size;      // of the bytes saved: past Qt's 16 KiB buffer, or waiting in it
    const char* writeFailure;
    const char* message;  // with %1 for the target's path
};
void PrintTo(const SaveFailure& f, std::ostream* out) { *out << f.name; }

class SaveFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("inner")));
        QFile existing(path("existing.txt"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        ASSERT_EQ(existing.write(oldBytes), oldBytes.size());
    }
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    QStringList entries() const
    {
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    static QByteArray contentOf(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir folder;
    const QByteArray oldBytes = QByteArrayLiteral("old\r\ncontent\r\n");
    const QStringList entriesBefore{QStringLiteral("existing.txt"), QStringLiteral("inner")};
};

struct Save {
    const char* name;
    const char* target;
    QByteArray bytes;
};
void PrintTo(const Save& s, std::ostream* out) { *out << s.name; }

class SaveSuccess : public SaveFile, public ::testing::WithParamInterface<Save> {};

TEST_P(SaveSuccess, WritesExactlyTheBytesAndLeavesNothingElse)
{
    const Save& s = GetParam();
    saveFile(path(s.target), s.bytes, "Stream write error");
    EXPECT_EQ(contentOf(path(s.target)), s.bytes);
    QStringList expected = entriesBefore;
    if (!expected.contains(QString::fromUtf8(s.target))) {
        expected.append(QString::fromUtf8(s.target));
        expected.sort();
    }
    EXPECT_EQ(entries(), expected);
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveSuccess, ::testing::Values(
    Save{"NewFile", "new.txt", "@@\r\n"},
    Save{"ReplacesALongerFile", "existing.txt", "x"},
    Save{"EmptyBytesEmptyTheFile", "existing.txt", ""},
    Save{"LargerThanQtsBuffer", "existing.txt", QByteArray(100'000, '@')}),
    [](const auto& info) { return std::string(info.param.name); });

class SaveFailureTest : public SaveFile, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(SaveFailureTest, IsReportedAndTheOldFileStaysAsItWas)
{
    const SaveFailure& f = GetParam();
    const QString target = path(f.target);
    const QByteArray bytes(f.size, '@');
    std::optional<Error> error;
    const auto save = [&] {
        try {
            saveFile(target, bytes, f.writeFailure);
        } catch (const Error& e) {
            error = e;
        }
    };
    switch (f.trouble) {
    case Trouble::None:
        save();
        break;
    case Trouble::ReadOnlyFolder: {
        ASSERT_TRUE(QFile::setPermissions(path("existing.txt"), QFile::ReadOwner));
        ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
        {
            const PermissionBitsBindRoot binding;
            if (!binding.binds()) {
                QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                GTEST_SKIP() << "running as root without the right to drop CAP_DAC_OVERRIDE, "
                                "so no folder refuses new files";
            }
            save();
        }
        ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        break;
    }
    case Trouble::FullDisk: {
        const FullDisk full;
        save();
        break;
    }
    }
    ASSERT_TRUE(error.has_value()) << "the save did not fail";
    EXPECT_EQ(error->what(), QString::fromUtf8(f.message).replace(QStringLiteral("%1"), target).toStdString());
    EXPECT_EQ(contentOf(path("existing.txt")), oldBytes);
    EXPECT_EQ(entries(), entriesBefore);
    EXPECT_EQ(QDir(path("inner")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
}

// Bytes made piece by piece: the pieces make the file, and a producer that fails part way
// leaves the old file as it was and nothing else.
TEST_F(SaveFile, ChunksMakeTheFileAndAFailedProducerLeavesNothing)
{
    const auto chunks = [](const ByteSink& write) {
        write("ab");
        write(QByteArray(70'000, '@'));
        write("");
        write("\r\n");
    };
    saveFileFrom(path("new.txt"), chunks, "Stream write error");
    EXPECT_EQ(contentOf(path("new.txt")), "ab" + QByteArray(70'000, '@') + "\r\n");

    const auto failing = [](const ByteSink& write) {
        write(QByteArray(70'000, '@'));
        throw Error("Bitmap image is not valid");
    };
    EXPECT_THROW(saveFileFrom(path("existing.txt"), failing, "Stream write error"), Error);
    EXPECT_EQ(contentOf(path("existing.txt")), oldBytes);
    QStringList expected = entriesBefore;
    expected.append(QStringLiteral("new.txt"));
    expected.sort();
    EXPECT_EQ(entries(), expected);
}

std::string messageOfSave(const QString& target, const QByteArray& bytes)
{
    try {
        saveFile(target, bytes, "Stream write error");
    } catch (const Error& error) {
        return error.what();
    }
    return "<saved>";
}

// A socket cannot be opened as a file: the save is reported, and no file takes its place.
TEST_F(SaveFile, ASocketIsReportedAndStaysASocket)
{
    const QString target = path("socket");
    const QByteArray name = QFile::encodeName(target);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(std::size_t(name.size()), sizeof(address.sun_path));
    std::copy(name.begin(), name.end(), address.sun_path);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);

    EXPECT_EQ(messageOfSave(target, "@@\r\n"), "Cannot create file " + target.toStdString());
    struct stat after {};
    ASSERT_EQ(::lstat(name.constData(), &after), 0);
    EXPECT_TRUE(S_ISSOCK(after.st_mode));
    ::close(listening);
}

// A FIFO's reader that stops early fails the save with the write error; without care, the
// write would raise SIGPIPE and end the program.
TEST_F(SaveFile, AFifoWhoseReaderLeavesEarlyGivesTheWriteError)
{
    const QString fifo = path("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    std::thread reader([&] {
        QFile in(fifo);
        char first = 0;
        if (in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            in.read(&first, 1);
    });
    // Far more than a pipe holds: the writer is still writing when the reader has gone.
    EXPECT_EQ(messageOfSave(fifo, QByteArray(4 << 20, '@')), "Stream write error");
    reader.join();
}

// A window's save, which must never freeze it: nobody reading a FIFO fails the open at once,
// and a reader that stops taking bytes fails the save once the stall limit passes, the window
// called on to paint meanwhile.
TEST_F(SaveFile, ThatMustNotBlockFailsAtOnceOnAFifoNobodyReads)
{
    const QString fifo = path("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    int waits = 0;
    const SaveWaiting waiting{std::chrono::seconds(10), [&waits] { ++waits; }};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(errorOf([&] { saveFile(fifo, "@@\r\n", "Stream write error", &waiting); }),
              "Cannot create file " + fifo.toStdString());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(waits, 0);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode));
}

TEST_F(SaveFile, ThatMustNotBlockFailsOnceAReaderStallsPastTheLimit)
{
    const QString fifo = path("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    // A reader that takes nothing: the pipe fills, and the writer has to wait.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    int waits = 0;
    const SaveWaiting waiting{std::chrono::milliseconds(300), [&waits] { ++waits; }};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(errorOf([&] { saveFile(fifo, QByteArray(4 << 20, '@'), "Stream write error", &waiting); }),
              "Stream write error");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(300));
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_GE(waits, 5);  // called every few milliseconds while it waited
    ::close(reader);
}

TEST_F(SaveFile, ThatMustNotBlockWritesEveryByteToAReader)
{
    const auto kinds = testing::saveTargetKinds();
    const auto fifo = std::find_if(kinds.begin(), kinds.end(), [](const testing::SaveTargetKind& kind) {
        return std::string(kind.name) == "FifoWithReader";
    });
    ASSERT_NE(fifo, kinds.end());
    QTemporaryDir folder;
    const std::unique_ptr<testing::PreparedTarget> target = fifo->setUp(folder.path());
    // Far more than a pipe holds: the writer waits for room again and again.
    const QByteArray bytes(1 << 20, '@');
    const SaveWaiting waiting{std::chrono::seconds(10), [] {}};
    EXPECT_EQ(errorOf([&] { saveFile(target->path(), bytes, "Stream write error", &waiting); }), "no error");
    target->expectSaved(bytes);
}

INSTANTIATE_TEST_SUITE_P(Troubles, SaveFailureTest, ::testing::Values(
    SaveFailure{"MissingFolder", "missing/out.txt", Trouble::None, 4, "Stream write error", "Cannot create file %1"},
    SaveFailure{"PathIsAFolder", "inner", Trouble::None, 4, "Stream write error", "Cannot create file %1"},
    SaveFailure{"NewFileInReadOnlyFolder", "new.txt", Trouble::ReadOnlyFolder, 4, "Stream write error",
                "Cannot create file %1"},
    SaveFailure{"ReadOnlyFileInReadOnlyFolder", "existing.txt", Trouble::ReadOnlyFolder, 4, "Stream write error",
                "Cannot create file %1"},
    SaveFailure{"DiskFullWhileWriting", "existing.txt", Trouble::FullDisk, 100'000, "Stream write error",
                "Stream write error"},
    SaveFailure{"DiskFullWhileFlushingQtsBuffer", "existing.txt", Trouble::FullDisk, 100, "Stream write error",
                "Stream write error"},
    SaveFailure{"DiskFullGivesTheCallersMessage", "existing.txt", Trouble::FullDisk, 100, "Failed to Save Stream",
                "Failed to Save Stream"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brisolt
