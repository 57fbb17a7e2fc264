/*
 * Checks how text becomes the bytes of a plain text file, and how those bytes reach the disk. The
 * first table pairs texts with expected bytes. The saving tests share a fixture that fills a
 * temporary folder with one old file and one empty subfolder, then save into it and compare both
 * file contents and the folder listing, so a leftover temporary file fails a test just as wrong
 * bytes do. Failures are provoked through the system itself: two guard objects change the state of
 * the thread or the process and put it back when their scope ends.
 */
#include "text_file_writer.h"

#include "errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <optional>

namespace brisolt {
namespace {

// One row of the byte table. The text holds bare line feeds or Unicode separators, and bytes is
// the exact file content expected, including the three-byte mark where the file becomes UTF-8.
struct PlainText {
    const char* name;
    const char16_t* text;
    QByteArray bytes;
};
// GoogleTest finds this overload by the argument's type and prints the row's name instead of a
// dump of the struct's memory.
void PrintTo(const PlainText& t, std::ostream* out) { *out << t.name; }

class PlainTextFile : public ::testing::TestWithParam<PlainText> {};

TEST_P(PlainTextFile, HasTheseBytes)
{
    // Without a length, fromUtf16 reads up to the terminating zero, so a row cannot hold a text
    // with a zero character inside it.
    EXPECT_EQ(plainTextFileBytes(QString::fromUtf16(GetParam().text)), GetParam().bytes);
}

// Two rows show the choice of encoding. Жук takes three bytes, one a letter, while é makes the
// whole file UTF-8: the mark EF BB BF comes first and the Ж after it takes two bytes, D0 96. The
// line break grows from one byte to two in either encoding.
INSTANTIATE_TEST_SUITE_P(Texts, PlainTextFile, ::testing::Values(
    PlainText{"RenderedRowsKeepTheirFinalLineBreak", u"@@  \n..  \n", "@@  \r\n..  \r\n"},
    PlainText{"Empty", u"", ""},
    PlainText{"OnlyALineBreak", u"\n", "\r\n"},
    PlainText{"NoFinalLineBreak", u"ab\ncd", "ab\r\ncd"},
    PlainText{"EmptyLinesStay", u"a\n\n\nb", "a\r\n\r\n\r\nb"},
    PlainText{"ParagraphAndLineSeparators", u"a\u2029b\u2028c", "a\r\nb\r\nc"},
    PlainText{"CyrillicInTheCodePage", u"Жук\nёЁ №", "\xC6\xF3\xEA\r\n\xB8\xA8 \xB9"},
    PlainText{"AccentOutsideTheCodePageMakesTheWholeFileUtf8",
              u"é\nЖ", "\xEF\xBB\xBF\xC3\xA9\r\n\xD0\x96"},
    PlainText{"EmojiOutsideTheCodePage", u"@😀\n", "\xEF\xBB\xBF@\xF0\x9F\x98\x80\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The capability sets of the calling thread, which is the one that saves.
struct Capabilities {
    // Process id 0 means the calling thread. Version 3 of the interface splits each set over two
    // 32-bit words, hence the array below.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
};

// Permission bits bind root too while this lives: the thread gives up, for now, the
// capability that lets root write into any folder, and takes it back at the end.
class PermissionBitsBindRoot {
public:
    PermissionBitsBindRoot()
    {
        // On failure dropped stays false, so the destructor changes nothing.
        if (syscall(SYS_capget, &saved.header, saved.data) != 0)
            return;
        Capabilities lowered = saved;
        // The bit leaves the effective set but stays in the permitted one, which is what allows
        // the thread to raise it again later. For an ordinary user the bit is already clear and
        // this changes nothing.
        lowered.data[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        dropped = syscall(SYS_capset, &lowered.header, lowered.data) == 0;
    }
    ~PermissionBitsBindRoot()
    {
        if (dropped)
            syscall(SYS_capset, &saved.header, saved.data);
    }
    // A copy would restore the capabilities a second time, perhaps while the other object still
    // counts on them being lowered.
    PermissionBitsBindRoot(const PermissionBitsBindRoot&) = delete;
    PermissionBitsBindRoot& operator=(const PermissionBitsBindRoot&) = delete;

private:
    Capabilities saved;
    bool dropped = false;
};

// No file of this process may grow past a few bytes while this lives, and a write past that
// fails with EFBIG instead of ending the process with SIGXFSZ: a disk filling up mid-save.
class FullDisk {
public:
    FullDisk()
    {
        // The signal is ignored before the limit drops, so there is no moment at which an
        // oversized write could end the process.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previousLimit);
        // Starting from the previous limit keeps rlim_max as it was. A lowered hard limit could
        // not be raised again without privilege.
        rlimit tiny = previousLimit;
        tiny.rlim_cur = 8;  // lowering the soft limit needs no privilege, raising it back neither
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FullDisk()
    {
        // The reverse of the constructor's order: the signal gets its old handler back once the
        // limit no longer provokes it. The limit binds the whole process, a test log redirected to
        // a file included, so keep assertions outside this object's lifetime.
        setrlimit(RLIMIT_FSIZE, &previousLimit);
        std::signal(SIGXFSZ, previousHandler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit previousLimit{};
    void (*previousHandler)(int) = nullptr;
};

// The condition set up around the save. None is for targets that fail by their path alone.
enum class Trouble { None, ReadOnlyFolder, FullDisk };

// One failing save. writeFailure is handed to the saving function, while message is what the error
// must say: the two agree when writing fails and differ when the file cannot be created.
struct SaveFailure {
    const char* name;
    const char* target;  // inside the test folder, which holds "existing.txt" and "inner/"
    Trouble trouble;
    qsizetype size;      // of the bytes saved: past Qt's 16 KiB buffer, or waiting in it
    const char* writeFailure;
    const char* message;  // with %1 for the target's path
};
void PrintTo(const SaveFailure& f, std::ostream* out) { *out << f.name; }

// Base of the saving tests. The folder is made anew for each test and removed with the fixture, so
// it must be writable again by then.
class SaveFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("inner")));
        QFile existing(path("existing.txt"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        // The count covers bytes that may still be buffered. They reach the disk when existing is
        // closed at the end of this function, before a test body runs.
        ASSERT_EQ(existing.write(oldBytes), oldBytes.size());
    }
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    // Hidden and system entries are listed too, so a temporary file with a leading dot cannot go
    // unnoticed. The result is sorted by name, and the expected lists must be in that order as
    // well.
    QStringList entries() const
    {
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    static QByteArray contentOf(const QString& file)
    {
        QFile in(file);
        // The marker keeps a missing file apart from an empty one, which matters where a test
        // expects empty content.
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

// The fixture is already a Test, so the parameter comes through WithParamInterface; TestWithParam
// would bring in a second Test base.
class SaveSuccess : public SaveFile, public ::testing::WithParamInterface<Save> {};

TEST_P(SaveSuccess, WritesExactlyTheBytesAndLeavesNothingElse)
{
    const Save& s = GetParam();
    saveFile(path(s.target), s.bytes, "Stream write error");
    EXPECT_EQ(contentOf(path(s.target)), s.bytes);
    QStringList expected = entriesBefore;
    // Replacing a file adds no entry. For new.txt the expected listing becomes existing.txt,
    // inner, new.txt.
    if (!expected.contains(QString::fromUtf8(s.target))) {
        expected.append(QString::fromUtf8(s.target));
        expected.sort();
    }
    EXPECT_EQ(entries(), expected);
}

// The old file holds 14 bytes, so saving the single byte x shows that no old tail remains. The
// 100,000 bytes cannot fit in a 16 KiB buffer and have to be written in the course of the save.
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
    // Stays empty when the save returns normally, which the first assertion after the switch turns
    // into a failure.
    std::optional<Error> error;
    // Just Error is caught. An exception of another type leaves the test body and fails the test.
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
        // Without write permission no entry can be created or renamed in the folder, while read
        // and execute still let the checks list it and open its files.
        ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
        {
            const PermissionBitsBindRoot binding;
            // Trying a real file shows whether the folder refuses this thread, whatever became of
            // the capability call. If the file opens, the case cannot be provoked here.
            if (QFile probe(path("probe")); probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                // Comes before the skip, because GTEST_SKIP returns from the test at once.
                QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                GTEST_SKIP() << "running as root without the right to drop CAP_DAC_OVERRIDE, "
                                "so no folder refuses new files";
            }
            save();
        }
        // Lets the temporary folder be emptied and removed when the fixture ends.
        ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        break;
    }
    case Trouble::FullDisk: {
        // Lives just for the save; the limit is lifted before the assertions below read files or
        // print.
        const FullDisk full;
        save();
        break;
    }
    }
    ASSERT_TRUE(error.has_value()) << "the save did not fail";
    // A message without %1 passes through unchanged, so one comparison serves both kinds of row.
    EXPECT_EQ(error->what(), QString::fromUtf8(f.message).replace(QStringLiteral("%1"), target).toStdString());
    EXPECT_EQ(contentOf(path("existing.txt")), oldBytes);
    EXPECT_EQ(entries(), entriesBefore);
    // When the target is the subfolder itself, a temporary file might have been left inside it,
    // where the outer listing would not show it.
    EXPECT_EQ(QDir(path("inner")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
}

// Bytes made piece by piece: the pieces make the file, and a producer that fails part way
// leaves the old file as it was and nothing else.
TEST_F(SaveFile, PiecesMakeTheFileAndAFailedProducerLeavesNothing)
{
    const auto pieces = [](const PieceWriter& write) {
        write("ab");
        // Over four times the 16 KiB buffer, so the pieces cannot all wait in memory until the
        // end. The empty piece after it must add nothing and must not end the file.
        write(QByteArray(70'000, '@'));
        write("");
        write("\r\n");
    };
    saveFileFrom(path("new.txt"), pieces, "Stream write error");
    EXPECT_EQ(contentOf(path("new.txt")), "ab" + QByteArray(70'000, '@') + "\r\n");

    const auto failing = [](const PieceWriter& write) {
        // Enough data to overflow the buffer before the throw, so the failure comes when part of
        // the new content may already be on disk.
        write(QByteArray(70'000, '@'));
        throw Error("Bitmap image is not valid");
    };
    EXPECT_THROW(saveFileFrom(path("existing.txt"), failing, "Stream write error"), Error);
    EXPECT_EQ(contentOf(path("existing.txt")), oldBytes);
    QStringList expected = entriesBefore;
    // The file made by the first half of the test is still there; the failed save must add nothing
    // to it.
    expected.append(QStringLiteral("new.txt"));
    expected.sort();
    EXPECT_EQ(entries(), expected);
}

// The limit is 8 bytes a file. A save of 100 bytes exceeds it but fits in Qt's buffer, so the
// failure shows up at the flush, whereas 100,000 bytes fail during the write. The last row changes
// just the caller's text, to show that it is what gets reported.
INSTANTIATE_TEST_SUITE_P(Troubles, SaveFailureTest, ::testing::Values(
    SaveFailure{"MissingFolder", "missing/out.txt", Trouble::None, 4, "Stream write error", "Cannot create file %1"},
    SaveFailure{"PathIsAFolder", "inner", Trouble::None, 4, "Stream write error", "Cannot create file %1"},
    SaveFailure{"ReadOnlyFolder", "existing.txt", Trouble::ReadOnlyFolder, 4, "Stream write error",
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
