#include "tests/support/save_target_kinds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace brisolt::testing {
namespace {

QByteArray contentOf(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size()) << path.toStdString();
}

// The object at path itself (links not followed), or all zeros when there is none.
struct stat statusOf(const QString& path)
{
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

const QByteArray oldBytes = QByteArrayLiteral("old\r\ncontent that is longer than the new\r\n");

// /dev/null itself, as `-o /dev/null` names it.
class NullDevice : public PreparedTarget {
public:
    NullDevice() : before_(statusOf(path())) {}
    ~NullDevice() override
    {
        // A save that replaced it must not leave the machine without its /dev/null.
        if (!S_ISCHR(statusOf(path()).st_mode)) {
            ::unlink("/dev/null");
            ::mknod("/dev/null", S_IFCHR | 0666, makedev(1, 3));
        }
    }
    QString path() const override { return QStringLiteral("/dev/null"); }
    void expectSaved(const QByteArray&) override
    {
        const struct stat after = statusOf(path());
        EXPECT_TRUE(S_ISCHR(after.st_mode)) << "no longer a device";
        EXPECT_EQ(after.st_rdev, before_.st_rdev);
        EXPECT_EQ(after.st_ino, before_.st_ino);
    }

private:
    struct stat before_;
};

// A FIFO with a reader that takes everything until the writer closes it. The reader's end is open
// before any save starts, as a program reading the FIFO would have it, so that a save that never
// waits for a reader still finds one.
class FifoWithReader : public PreparedTarget {
public:
    explicit FifoWithReader(const QString& folder) : path_(QDir(folder).filePath("fifo"))
    {
        EXPECT_EQ(::mkfifo(QFile::encodeName(path_).constData(), 0644), 0);
        readEnd_ = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(readEnd_, 0);
        reader_ = std::thread([this] { received_ = readUntilTheWriterCloses(readEnd_); });
    }
    ~FifoWithReader() override
    {
        // A save that never opened the FIFO leaves the reader waiting for a writer: one that
        // opens and closes at once lets it see the end.
        const int writer = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        if (reader_.joinable())
            reader_.join();
        ::close(readEnd_);
    }
    QString path() const override { return path_; }
    void expectSaved(const QByteArray& bytes) override
    {
        reader_.join();
        EXPECT_EQ(received_, bytes);
        EXPECT_TRUE(S_ISFIFO(statusOf(path_).st_mode)) << "no longer a FIFO";
        EXPECT_EQ(entriesOf(QFileInfo(path_).absolutePath()), QStringList{"fifo"});
    }

private:
    // Linux reports no hang-up on a FIFO that never had a writer, so the first poll waits for
    // one; after that, reading ends when the writer has closed and everything is read.
    static QByteArray readUntilTheWriterCloses(int descriptor)
    {
        QByteArray received;
        char buffer[65536];
        for (;;) {
            pollfd ready{descriptor, POLLIN, 0};
            if (::poll(&ready, 1, -1) < 0 && errno != EINTR)
                return received;
            const ssize_t read = ::read(descriptor, buffer, sizeof buffer);
            if (read > 0)
                received.append(buffer, read);
            else if (read == 0)
                return received;
            else if (errno != EAGAIN && errno != EINTR)
                return received;
        }
    }

    QString path_;
    int readEnd_ = -1;
    std::thread reader_;
    QByteArray received_;
};

// A symbolic link, "link.txt", to a file of the same folder, which may not exist yet.
class SymbolicLink : public PreparedTarget {
public:
    SymbolicLink(const QString& folder, bool targetExists) : folder_(folder)
    {
        if (targetExists)
            writeFile(file(), oldBytes);
        EXPECT_EQ(::symlink("real.txt", QFile::encodeName(path()).constData()), 0);
    }
    QString path() const override { return folder_.filePath("link.txt"); }
    void expectSaved(const QByteArray& bytes) override
    {
        EXPECT_TRUE(S_ISLNK(statusOf(path()).st_mode)) << "no longer a link";
        EXPECT_EQ(QFile::symLinkTarget(path()), file());
        EXPECT_EQ(contentOf(file()), bytes);
        EXPECT_EQ(entriesOf(folder_.path()), QStringList({"link.txt", "real.txt"}));
    }

private:
    QString file() const { return folder_.filePath("real.txt"); }
    QDir folder_;
};

// One file of two names, "first.txt" and "second.txt"; the save names the first.
class HardLinkedFile : public PreparedTarget {
public:
    explicit HardLinkedFile(const QString& folder) : folder_(folder)
    {
        writeFile(path(), oldBytes);
        EXPECT_EQ(::link(QFile::encodeName(path()).constData(), QFile::encodeName(otherName()).constData()), 0);
        inode_ = statusOf(path()).st_ino;
    }
    QString path() const override { return folder_.filePath("first.txt"); }
    void expectSaved(const QByteArray& bytes) override
    {
        EXPECT_EQ(contentOf(path()), bytes);
        EXPECT_EQ(contentOf(otherName()), bytes);
        EXPECT_EQ(statusOf(path()).st_ino, inode_);
        EXPECT_EQ(statusOf(path()).st_nlink, 2u);
        EXPECT_EQ(entriesOf(folder_.path()), QStringList({"first.txt", "second.txt"}));
    }

private:
    QString otherName() const { return folder_.filePath("second.txt"); }
    QDir folder_;
    ino_t inode_ = 0;
};

// A file anyone may write, in a folder that refuses new files.
class FileInReadOnlyFolder : public PreparedTarget {
public:
    explicit FileInReadOnlyFolder(const QString& folder) : folder_(folder)
    {
        writeFile(path(), oldBytes);
        EXPECT_EQ(::chmod(QFile::encodeName(path()).constData(), 0666), 0);
        EXPECT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    }
    ~FileInReadOnlyFolder() override { ::chmod(QFile::encodeName(folder_.path()).constData(), 0700); }
    QString path() const override { return folder_.filePath("existing.txt"); }
    void expectSaved(const QByteArray& bytes) override
    {
        EXPECT_EQ(contentOf(path()), bytes);
        EXPECT_EQ(entriesOf(folder_.path()), QStringList{"existing.txt"});
    }

private:
    QDir folder_;
};

// A plain file of mode 0640, owned by another user and group where the test may give it one.
class RegularFile : public PreparedTarget {
public:
    explicit RegularFile(const QString& folder) : folder_(folder)
    {
        writeFile(path(), oldBytes);
        const QByteArray name = QFile::encodeName(path());
        EXPECT_EQ(::chmod(name.constData(), 0640), 0);
        if (::geteuid() == 0) {
            EXPECT_EQ(::chown(name.constData(), 4321, 4322), 0);
        }
        before_ = statusOf(path());
    }
    QString path() const override { return folder_.filePath("existing.txt"); }
    void expectSaved(const QByteArray& bytes) override
    {
        const struct stat after = statusOf(path());
        EXPECT_EQ(contentOf(path()), bytes);
        EXPECT_EQ(after.st_mode, before_.st_mode);
        EXPECT_EQ(after.st_uid, before_.st_uid);
        EXPECT_EQ(after.st_gid, before_.st_gid);
        EXPECT_NE(after.st_ino, before_.st_ino) << "written in place, not replaced safely";
        EXPECT_EQ(entriesOf(folder_.path()), QStringList{"existing.txt"});
    }

private:
    QDir folder_;
    struct stat before_ {};
};

}  // namespace

std::vector<SaveTargetKind> saveTargetKinds()
{
    return {
        {"NullDevice", [](const QString&) { return std::make_unique<NullDevice>(); }},
        {"FifoWithReader", [](const QString& folder) { return std::make_unique<FifoWithReader>(folder); }},
        {"SymbolicLink", [](const QString& folder) { return std::make_unique<SymbolicLink>(folder, true); }},
        {"DanglingSymbolicLink", [](const QString& folder) { return std::make_unique<SymbolicLink>(folder, false); }},
        {"HardLinkedFile", [](const QString& folder) { return std::make_unique<HardLinkedFile>(folder); }},
        {"WritableFileInReadOnlyFolder",
         [](const QString& folder) { return std::make_unique<FileInReadOnlyFolder>(folder); }, true},
        {"RegularFileKeepsModeAndOwner", [](const QString& folder) { return std::make_unique<RegularFile>(folder); }},
    };
}

PermissionBitsBindRoot::PermissionBitsBindRoot()
{
    if (syscall(SYS_capget, &saved_.header, saved_.data) != 0)
        return;
    Capabilities lowered = saved_;
    lowered.data[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    dropped_ = syscall(SYS_capset, &lowered.header, lowered.data) == 0;
}

PermissionBitsBindRoot::~PermissionBitsBindRoot()
{
    if (dropped_)
        syscall(SYS_capset, &saved_.header, saved_.data);
}

bool PermissionBitsBindRoot::binds() const
{
    return dropped_ || ::geteuid() != 0;
}

}  // namespace brisolt::testing
