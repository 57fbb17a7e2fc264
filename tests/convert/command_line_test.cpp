// The converter run as a program: usage errors, failing pictures among good ones, output files
// that cannot be written or that name something other than a plain file, and PNG input under
// the size bound.
#include "convert/conversion.h"
#include "pictures/picture_file.h"
#include "tests/support/save_target_kinds.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <unistd.h>

// Failures show QStrings as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace brisolt {
namespace {

// The paths are string literals set by the build; the last two rely on adjacent literals being
// joined.
const QString program = QStringLiteral(BRISOLT_CONVERT);
const QString samples = QStringLiteral(BRISOLT_SAMPLES);
const QString goodCorpus = QStringLiteral(BRISOLT_TEST_DATA "/good");
const QString badCorpus = QStringLiteral(BRISOLT_TEST_DATA "/bad");

// What one run of the converter left behind. The status is its exit code, or -1 after a crash, so
// that a crash matches none of the codes the tests expect.
struct Finished {
    int status;
    QByteArray out;
    QString err;
};

// permissionBitsBind: the converter runs without CAP_DAC_OVERRIDE, so that permission bits bind
// it even as root.
Finished convert(const QStringList& arguments, bool permissionBitsBind = false)
{
    QProcess process;
    if (permissionBitsBind) {
        // This runs in the child between fork and exec, where async-signal-safe calls alone are
        // allowed, hence _exit. A failed drop counts just for root: an ordinary user may not drop
        // it, but normally has no such capability to lose. Status 125 then fails the test that
        // expects 0.
        process.setChildProcessModifier([] {
            // Dropped from the bounding set, the capability is not regained at exec.
            if (::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 && ::geteuid() == 0)
                ::_exit(125);
        });
    }
    process.start(program, arguments);
    // Output is collected by QProcess while it waits, so a converter that writes more than a pipe
    // holds does not block here.
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one when contents are
    // compared.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// What the converter's parts give in-process for a picture with default options.
QByteArray expectedText(const QString& picture, QStringList arguments = {})
{
    // The parser is given the program's name first, as in a real command line. If the arguments
    // yield anything but options, std::get throws and the test fails.
    arguments.prepend("brisolt-convert");
    arguments << picture;
    const auto options = std::get<ConvertOptions>(parseCommandLine(arguments));
    return convertImage(loadForConversion(picture, options), options, QFileInfo(picture).fileName());
}

QString loaderMessage(const QString& picture)
{
    // Lets a test expect the loader's own wording without repeating it. A picture that loads after
    // all gives "<loaded>", which then shows up in the comparison as a mismatch.
    try {
        loadPictureFile(picture);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return "<loaded>";
}

// One wrong command line and the message it must give. The name becomes the last part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct UsageCase {
    const char* name;
    QStringList arguments;
    QString message;
};

class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

// A usage error is told apart from a failed picture by its status: 2 here, 1 where a picture could
// not be converted. The message stands between the program's name and the hint, so NoPicture
// expects "brisolt-convert: no picture given" and then the help line.
TEST_P(UsageErrors, ExitWithStatus2AndWriteNothing)
{
    const UsageCase& c = GetParam();
    const Finished run = convert(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err, "brisolt-convert: " + c.message + "\nTry 'brisolt-convert --help'.\n");
}

// Must stay below `samples`: namespace-scope objects in one file are initialised in the order they
// are written.
const QString sample = samples + "/bw-sample.bmp";

// Several rows sit right at a limit: sizes and widths start at 1, so 0 is refused. "@Oo." has four
// characters and fails the count, while the ramp with a tab has the right five and so gets as far
// as the check for printable characters.
INSTANTIATE_TEST_SUITE_P(
    , UsageErrors,
    ::testing::Values(
        UsageCase{"UnknownOption", {"--shades", sample}, "Unknown option 'shades'."},
        UsageCase{"NoPicture", {"--mode", "colour"}, "no picture given"},
        UsageCase{"BadMode", {"--mode", "grey", sample}, "--mode takes bw or colour, not \"grey\""},
        UsageCase{"BadFormat", {"--format", "pdf", sample}, "--format takes txt, rtf, odt, html or ansi, not \"pdf\""},
        UsageCase{"RtfInBlackAndWhite",
                  {"--format", "rtf", sample},
                  "rtf is the colour view's format: use it with --mode colour"},
        UsageCase{"OdtInBlackAndWhite",
                  {"--format", "odt", sample},
                  "odt is the colour view's format: use it with --mode colour"},
        UsageCase{"HalfBlocksInBlackAndWhite",
                  {"--half-blocks", sample},
                  "--half-blocks draws in colour: use it with --mode colour"},
        UsageCase{"HalfBlocksInPlainText",
                  {"--mode", "colour", "--half-blocks", "--format", "txt", sample},
                  "--half-blocks needs colours: use rtf, odt, html or ansi"},
        UsageCase{"SizeZero", {"--size", "0", sample}, "--size takes a whole number from 1 to 1638, not \"0\""},
        UsageCase{"SizeNotANumber", {"--size", "6pt", sample}, "--size takes a whole number from 1 to 1638, not \"6pt\""},
        UsageCase{"WidthZero", {"--width", "0", sample}, "--width takes a whole number from 1 to 32767, not \"0\""},
        UsageCase{"RampOfFour", {"--ramp", "@Oo.", sample}, "--ramp takes exactly 5 characters, not \"@Oo.\""},
        UsageCase{"RampWithTab", {"--ramp", "@Oo.\t", sample}, "--ramp takes printable characters only"},
        UsageCase{"CharOfTwo", {"--char", "ab", sample}, "--char takes exactly 1 character, not \"ab\""},
        UsageCase{"OutputFileForTwoPictures",
                  {"-o", "art.txt", sample, sample},
                  "-o takes one picture; use --output-dir for several"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST(CommandLine, WritesThePictureToStdoutAndNothingElseToStderr)
{
    const Finished run = convert({sample});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, expectedText(sample));
    // Equality alone would also hold if both sides were empty or wrong in the same way; the ten
    // leading blanks pin down some real content.
    EXPECT_TRUE(run.out.startsWith("          ")) << run.out.left(40).toStdString();
}

TEST(CommandLine, MissingFileFailsWithTheLoadersMessage)
{
    const QString missing = QDir::temp().filePath("no-such-picture.bmp");
    const Finished run = convert({missing});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty());
    // The path appears twice: the converter puts the picture's name in front, and the loader's
    // message names the file again.
    EXPECT_EQ(run.err, "brisolt-convert: " + missing + ": Cannot open file " + missing + "\n");
}

// The failing pictures stand between the good ones, so a converter that stopped at the first error
// would leave colour-sample.txt unwritten. They fail for different reasons: one file is cut off
// after its header, the other is a metafile, which has no bitmap to convert.
TEST(CommandLine, MalformedPictureAmongGoodOnesFailsAloneAndTheOthersStillConvert)
{
    QTemporaryDir folder;
    const QString first = goodCorpus + "/24bpp.bmp";
    const QString truncated = badCorpus + "/file-header-only.bmp";
    const QString metafile = goodCorpus + "/placeable-wmf-shapes.wmf";
    const QString last = samples + "/colour-sample.bmp";
    const Finished run = convert({"--output-dir", folder.path(), first, truncated, metafile, last});

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "brisolt-convert: " + truncated + ": " + loaderMessage(truncated) + "\n"
                           + "brisolt-convert: " + metafile + ": Can only modify an image if it contains a bitmap\n");
    EXPECT_EQ(contentOf(folder.filePath("24bpp.txt")), expectedText(first));
    EXPECT_EQ(contentOf(folder.filePath("colour-sample.txt")), expectedText(last));
    // The listing is sorted by name and must hold these two files alone, so a failed picture may
    // not leave an empty or partial output behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"24bpp.txt", "colour-sample.txt"}));
}

// The two names differ in the case of their extension alone, so both lead to art.txt. This needs a
// case-sensitive file system; on another one the second copy would fail, as QFile::copy does not
// overwrite.
TEST(CommandLine, PicturesOfOneBaseNameDoNotOverwriteEachOthersFile)
{
    QTemporaryDir in, out;
    const QString first = in.filePath("art.bmp");
    const QString second = in.filePath("art.BMP");
    ASSERT_TRUE(QFile::copy(goodCorpus + "/24bpp.bmp", first));
    ASSERT_TRUE(QFile::copy(samples + "/colour-sample.bmp", second));
    const Finished run = convert({"--output-dir", out.path(), first, second});

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "brisolt-convert: " + second + ": " + QDir(out.path()).filePath("art.txt")
                           + " was written from an earlier picture; not replaced\n");
    // The first picture's text must survive, not just be reported as kept.
    EXPECT_EQ(contentOf(QDir(out.path()).filePath("art.txt")), expectedText(first));
}

TEST(CommandLine, OutputIntoAMissingFolderWritesNothing)
{
    QTemporaryDir folder;
    const QString target = folder.filePath("missing/art.txt");
    const Finished run = convert({"-o", target, sample});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err, "brisolt-convert: " + sample + ": Cannot create file " + target + "\n");
    // The missing folder must not be created on the way to the error.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// -o into each kind of thing a path may name: the text reaches it, and it stays what it was.
class OutputTarget : public ::testing::TestWithParam<testing::SaveTargetKind> {};

TEST_P(OutputTarget, ReachesTheTargetAndKeepsItsKind)
{
    // The reference text comes from a run to stdout, so the test compares two ways out of the same
    // program.
    const QByteArray text = convert({sample}).out;
    QTemporaryDir folder;
    // Declared after the folder, the target is destroyed before it, while the folder still exists.
    const std::unique_ptr<testing::PreparedTarget> target = GetParam().setUp(folder.path());
    // Root would pass a folder's permission bits unhindered, so the kinds that depend on them run
    // without that capability.
    const Finished run = convert({"-o", target->path(), sample}, GetParam().needsPermissionBits);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.isEmpty());
    target->expectSaved(text);
}

INSTANTIATE_TEST_SUITE_P(, OutputTarget, ::testing::ValuesIn(testing::saveTargetKinds()),
                         [](const auto& info) { return std::string(info.param.name); });

// As with any command-line program, `brisolt-convert -o fifo &` waits for `cat fifo` to come.
TEST(CommandLine, OutputToAFifoWaitsForItsReader)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    QProcess converter;
    converter.start(program, {"-o", fifo, sample});
    ASSERT_TRUE(converter.waitForStarted());
    // Long enough for the converter to reach the FIFO's open, with nobody reading yet.
    QThread::msleep(500);
    // Still running means that the converter neither failed nor gave up for want of a reader.
    EXPECT_EQ(converter.state(), QProcess::Running);
    QFile reader(fifo);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    // Reading comes before waiting for the exit: a FIFO holds a limited amount, and a converter
    // with more to write would block until it is read. readAll() ends when the converter closes
    // its end.
    const QByteArray received = reader.readAll();
    ASSERT_TRUE(converter.waitForFinished(60000));
    EXPECT_EQ(converter.exitCode(), 0);
    EXPECT_EQ(received, expectedText(sample));
}

// Standard output is a pipe here, not a regular file, so the text has to go into the object
// already there rather than into a new file put in its place.
TEST(CommandLine, OutputToDevStdoutReachesStandardOutput)
{
    const Finished run = convert({"-o", "/dev/stdout", sample});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, expectedText(sample));
}

TEST(CommandLine, OutputFileTakesTheFormatAskedFor)
{
    QTemporaryDir folder;
    const QString target = folder.filePath("art.html");
    const Finished run = convert({"--mode", "colour", "--format", "html", "-o", target, sample});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(contentOf(target), expectedText(sample, {"--mode", "colour", "--format", "html"}));
    // Shows that the options took effect; the comparison before it would also hold if both sides
    // ignored them.
    EXPECT_TRUE(contentOf(target).startsWith("<!DOCTYPE html>"));
}

TEST(CommandLine, WidthScalesThePictureFirstKeepingItsProportions)
{
    // The colour sample is 60 × 50: 30 columns make 25 rows of 60 characters.
    const Finished run = convert({"--width", "30", samples + "/colour-sample.bmp"});
    EXPECT_EQ(run.status, 0);
    const QList<QByteArray> lines = run.out.split('\n');
    ASSERT_EQ(lines.size(), 26);  // after the last line break, nothing
    // A pixel takes two characters, so 30 × 2 + 1 = 61.
    EXPECT_EQ(lines[0].size(), 61);  // the characters and the carriage return
}

// Outputs of several chunks, written as they are made, against the whole text made in this
// process; a large picture draws no progress bar when stderr is no terminal.
TEST(CommandLine, LargeOutputsAreWrittenWholeWithoutProgressBarOffTerminal)
{
    QTemporaryDir folder;
    const QString colourSample = samples + "/colour-sample.bmp";
    struct Case {
        QStringList options;
        QString extension;
    };
    // 1500 × 1250 pixels, over a million; 400 × 333 in colour, mostly an escape a pixel.
    const Case cases[] = {{{"--width", "1500"}, "txt"}, {{"--width", "400", "--mode", "colour", "--format", "ansi"}, "ans"}};
    // The cases may share a folder because their outputs differ in extension.
    for (const Case& c : cases) {
        const Finished run = convert(QStringList(c.options) << "--output-dir" << folder.path() << colourSample);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        const QByteArray written = contentOf(folder.filePath("colour-sample." + c.extension));
        EXPECT_GT(written.size(), 500'000);  // several chunks
        // Compared inside EXPECT_TRUE so that a mismatch prints the extension and not two texts of
        // over half a megabyte.
        EXPECT_TRUE(written == expectedText(colourSample, c.options)) << c.extension.toStdString();
    }
}

// An OpenDocument package is built apart and then written out: to stdout as to a file, whole.
TEST(CommandLine, OpenDocumentReachesStdoutAndFilesWhole)
{
    QTemporaryDir folder;
    const QString colourSample = samples + "/colour-sample.bmp";
    const QStringList options{"--mode", "colour", "--format", "odt"};
    // The package is made once here and again in each run, then compared byte for byte, so its
    // content must not depend on when or where it is built.
    const QByteArray expected = expectedText(colourSample, options);
    // These four bytes open a zip file's first entry; without this check, equal but broken outputs
    // would pass.
    ASSERT_TRUE(expected.startsWith("PK\x03\x04"));

    const Finished toStdout = convert(QStringList(options) << colourSample);
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.err, "");
    EXPECT_TRUE(toStdout.out == expected);
    const Finished toFolder = convert(QStringList(options) << "--output-dir" << folder.path() << colourSample);
    EXPECT_EQ(toFolder.status, 0);
    EXPECT_TRUE(contentOf(folder.filePath("colour-sample.odt")) == expected);
}

// A PNG's CRC-32, as its chunks need.
quint32 crc32(const QByteArray& bytes)
{
    // Works bit by bit without a table, lowest bit first: the register starts with all bits set
    // and is inverted at the end, as CRC-32 requires.
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        // The cast keeps a byte of 0x80 or more from being sign-extended into the upper 24 bits.
        crc ^= quint8(byte);
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in just when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// Three files go through one run: a real PNG, one whose header claims too much, and plain text
// named .png. The first must convert although the others fail.
TEST(CommandLine, PngIsReadUnderTheSizeBound)
{
    QTemporaryDir folder;
    const QString png = folder.filePath("sample.png");
    // PNG is lossless, so this copy must give the same text as the bitmap it was made from.
    ASSERT_TRUE(QImage(sample).save(png));
    // Only a header, claiming a picture 40000 pixels square.
    QByteArray header("IHDR");
    // PNG stores numbers with the high byte first. 40000 is 9c40 in hexadecimal, padded to
    // 00009c40, which gives the bytes 00 00 9c 40.
    for (const quint32 value : {40000u, 40000u})
        header += QByteArray::fromHex(QByteArray::number(value, 16).rightJustified(8, '0'));
    // Bit depth 8 and colour type 2 (RGB), then compression, filter and interlace methods 0.
    header += QByteArray::fromHex("0802000000");
    // After the eight signature bytes comes the chunk's length, 13: two sides of 4 bytes and the 5
    // bytes above. The chunk's type is not counted in it.
    QByteArray huge = QByteArray::fromHex("89504e470d0a1a0a0000000d") + header;
    // The checksum covers the type and the data but not the length, which is why the header was
    // built apart.
    huge += QByteArray::fromHex(QByteArray::number(crc32(header), 16).rightJustified(8, '0'));
    // The header is read up to the first pixel data chunk, which is never decompressed.
    huge += QByteArray::fromHex("00000001") + "IDAT" + QByteArray(5, '\0');
    const QString hugePng = folder.filePath("huge.png");
    QFile out(hugePng);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(huge) == huge.size());
    // Closing flushes Qt's buffer; the converter is another process and would otherwise find the
    // file empty or short.
    out.close();
    const QString notPng = folder.filePath("text.png");
    QFile text(notPng);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("not a picture") > 0);
    text.close();

    const Finished run = convert({"--output-dir", folder.path(), png, hugePng, notPng});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(contentOf(folder.filePath("sample.txt")), expectedText(sample));
    // Errors come in the order of the arguments. 40000 is over the side limit of 32767, and 40000
    // × 40000 = 1,600,000,000 pixels is also over the total of 64 × 1024 × 1024 = 67108864.
    EXPECT_EQ(run.err, "brisolt-convert: " + hugePng
                           + ": Picture is too large (40000 x 40000 pixels; at most 32767 on a side and 67108864 in "
                             "all)\nbrisolt-convert: "
                           + notPng + ": PNG image is not valid\n");
}

}  // namespace
}  // namespace brisolt
