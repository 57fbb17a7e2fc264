// The converter's output against what the window saves, byte for byte: the same picture opened
// in the real window, rendered with the same settings and saved through its save commands.
#include "convert/conversion.h"
#include "tests/ui/window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace brisolt {
namespace {

using testing::WindowTest;

// BRISOLT_SAMPLES has to reach the compiler as a string literal, since QStringLiteral takes
// nothing else.
const QString samples = QStringLiteral(BRISOLT_SAMPLES);
// Adjacent literals join at compile time, so BRISOLT_TEST_DATA too must be a string literal and
// not an expression.
const QString goodCorpus = QStringLiteral(BRISOLT_TEST_DATA "/good");

// One picture with its settings, read by both savedByWindow and converted, so that the two sides
// can't drift apart. The defaults let a case name only what it changes. The cases use designated
// initialisers, which C++ requires in the order of declaration: moving a field here can stop them
// from compiling.
struct EqualityCase {
    const char* name;
    QString picture;
    ConvertOptions::Mode mode;
    // At least five code points, one for each ramp field: savedByWindow indexes five without
    // looking at the length. The default puts "@" in the first field and the space in the fifth.
    QString ramp = QStringLiteral("@Oo. ");
    QString artCharacter = QStringLiteral("@");
    bool doubleWidth = false;
    // When none, the window's field is left alone and the converter gets no --size, so such a case
    // also compares the two defaults.
    std::optional<int> fontSize{};  // the field's default when none
    bool openDocument = false;    // colour: saved as OpenDocument rather than RTF
};

// googletest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const EqualityCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConverterMatchesWindow : public WindowTest, public ::testing::WithParamInterface<EqualityCase> {
protected:
    // The base SetUp goes first, because the line after it already uses the form.
    void SetUp() override
    {
        WindowTest::SetUp();
        // The renders here need no events between pixels: the default pacing keeps them quick.
        form->messagePump().setEventIntervalBounds(30, 60);
    }

    // Plays a user's session: open, settings, render, save, in that order. The dialogs' answers
    // are queued before the first click, as the clicks are what ask for them.
    QByteArray savedByWindow(const EqualityCase& c)
    {
        const bool colour = c.mode == ConvertOptions::Mode::colour;
        // Both colour formats are saved under the same name, window.doc, so the extension doesn't
        // tell them apart. Only the number given to SaveChoice does: 2 for OpenDocument, otherwise
        // 1.
        const QString saved = folder.filePath(colour ? "window.doc" : "window.txt");
        dialogs.openChoices = {c.picture};
        dialogs.saveChoices = {SaveChoice(saved, c.openDocument ? 2 : 1)};
        if (colour) {
            form->colourTab.openPicture->click();
            form->colourTab.artCharacter->setText(c.artCharacter);
            form->colourTab.doubleWidth->setChecked(c.doubleWidth);
            if (c.fontSize)
                form->colourTab.fontSize->setEditText(QString::number(*c.fontSize));
            form->colourTab.render->click();
            form->colourTab.saveText->click();
        } else {
            form->bwTab.openPicture->click();
            const auto& fields = form->bwTab.rampFields;
            // Split into code points rather than QChars, so that a character outside the basic
            // plane, which takes two QChars, would still fill one field and not shift those after
            // it.
            const QList<uint> ramp = c.ramp.toUcs4();
            for (int band = 0; band < 5; ++band)
                fields[band]->setText(QString::fromUcs4(reinterpret_cast<const char32_t*>(&ramp[band]), 1));
            if (c.fontSize)
                form->bwTab.fontSize->setEditText(QString::number(*c.fontSize));
            form->bwTab.render->click();
            form->bwTab.saveText->click();
        }
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning QByteArray can't do.
        EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
        QFile file(saved);
        // The placeholder isn't empty, so a failed save gets past the test's check for emptiness
        // and then shows up by name in the message of the failed comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<not saved>");
    }

    // Goes through the real command-line parser instead of filling ConvertOptions by hand, so the
    // parser's defaults and its reading of the arguments are compared with the window as well.
    static QByteArray converted(const EqualityCase& c)
    {
        // The ramp and the art character are passed in both modes, though savedByWindow sets only
        // the one its tab has.
        QStringList arguments{"brisolt-convert", "--mode", c.mode == ConvertOptions::Mode::colour ? "colour" : "bw",
                              "--ramp", c.ramp, "--char", c.artCharacter};
        if (c.doubleWidth)
            arguments << "--double";
        if (c.fontSize)
            arguments << "--size" << QString::number(*c.fontSize);
        // Without --format, the converter's own default for the mode is held against the window's
        // save choice 1.
        if (c.openDocument)
            arguments << "--format" << "odt";
        arguments << c.picture;
        const ParsedCommandLine parsed = parseCommandLine(arguments);
        // Null when the parse gave anything but options. The pointer leads into parsed, which
        // therefore has to live until the conversion is done.
        const auto* options = std::get_if<ConvertOptions>(&parsed);
        if (options == nullptr)
            return "<usage error>";
        return convertImage(loadForConversion(c.picture, *options), *options, "title");
    }

    // googletest builds a fixture for each test, so each case has a folder of its own and the
    // fixed file names never meet. The folder is removed with the fixture.
    QTemporaryDir folder;
};

TEST_P(ConverterMatchesWindow, ByteForByte)
{
    const EqualityCase& c = GetParam();
    const QByteArray window = savedByWindow(c);
    const QByteArray converter = converted(c);
    // Two empty results would compare equal and pass, so an empty file from the window ends the
    // test here.
    ASSERT_FALSE(window.isEmpty());
    EXPECT_EQ(converter.size(), window.size());
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both files whole on a failure. The
    // first 600 bytes of each are enough to show where a header or an early run differs.
    EXPECT_TRUE(converter == window) << "window:\n" << window.left(600).toStdString() << "\nconverter:\n"
                                     << converter.left(600).toStdString();
}

constexpr auto bw = ConvertOptions::Mode::blackAndWhite;
constexpr auto colour = ConvertOptions::Mode::colour;

// Each name becomes part of a test's name, so googletest needs it unique and free of spaces and
// punctuation. The OpenDocument cases repeat pictures and sizes of colour cases, but where RTF is
// tried with "{", OpenDocument is tried with "<": each is markup in its own format and has to be
// escaped.
INSTANTIATE_TEST_SUITE_P(
    , ConverterMatchesWindow,
    ::testing::Values(
        EqualityCase{.name = "BlackAndWhiteSample", .picture = samples + "/bw-sample.bmp", .mode = bw},
        EqualityCase{.name = "BlackAndWhiteColourSample", .picture = samples + "/colour-sample.bmp", .mode = bw},
        EqualityCase{.name = "BlackAndWhite1bpp", .picture = goodCorpus + "/1bpp.bmp", .mode = bw},
        EqualityCase{.name = "BlackAndWhiteRle8", .picture = goodCorpus + "/rle8.bmp", .mode = bw},
        EqualityCase{.name = "BlackAndWhiteTopDown", .picture = goodCorpus + "/24bpp-top-down.bmp", .mode = bw},
        // Cyrillic: still one Windows-1251 byte a character.
        EqualityCase{
            .name = "BlackAndWhiteCyrillicRamp", .picture = samples + "/colour-sample.bmp", .mode = bw, .ramp = "ЖжОо "},
        // Shades that Windows-1251 lacks: the whole file turns UTF-8 with a byte-order mark.
        EqualityCase{
            .name = "BlackAndWhiteShadesRamp", .picture = samples + "/colour-sample.bmp", .mode = bw, .ramp = "█▓▒░ "},
        // Shades only in bands the picture's two colours never reach: the file stays in the code page.
        EqualityCase{
            .name = "BlackAndWhiteUnusedShades", .picture = goodCorpus + "/1bpp.bmp", .mode = bw, .ramp = "@▓▒░ "},
        // A no-break space, saved as its own byte, not as a space.
        EqualityCase{.name = "BlackAndWhiteNoBreakSpace",
                     .picture = samples + "/bw-sample.bmp",
                     .mode = bw,
                     .ramp = QString::fromUtf8("@Oo.\u00A0")},
        EqualityCase{.name = "ColourSample", .picture = samples + "/colour-sample.bmp", .mode = colour},
        EqualityCase{.name = "ColourBlackAndWhiteSample", .picture = samples + "/bw-sample.bmp", .mode = colour},
        EqualityCase{.name = "Colour32bppBitfields", .picture = goodCorpus + "/32bpp-bgr-bitfields.bmp", .mode = colour},
        EqualityCase{.name = "Colour4bpp", .picture = goodCorpus + "/4bpp.bmp", .mode = colour},
        EqualityCase{.name = "ColourDoubleCyrillicSize12",
                     .picture = samples + "/colour-sample.bmp",
                     .mode = colour,
                     .artCharacter = "Ж",
                     .doubleWidth = true,
                     .fontSize = 12},
        EqualityCase{.name = "ColourBraceAndOutsideCodePage",
                     .picture = goodCorpus + "/8bpp.bmp",
                     .mode = colour,
                     .artCharacter = "{",
                     .fontSize = 3},
        EqualityCase{.name = "ColourAstralCharacter",
                     .picture = goodCorpus + "/rle4.bmp",
                     .mode = colour,
                     .artCharacter = "😀",
                     .doubleWidth = true,
                     .fontSize = 20},
        EqualityCase{.name = "OpenDocumentSample",
                     .picture = samples + "/colour-sample.bmp",
                     .mode = colour,
                     .openDocument = true},
        EqualityCase{.name = "OpenDocumentDoubleCyrillicSize12",
                     .picture = samples + "/colour-sample.bmp",
                     .mode = colour,
                     .artCharacter = "Ж",
                     .doubleWidth = true,
                     .fontSize = 12,
                     .openDocument = true},
        EqualityCase{.name = "OpenDocumentBraceAndOutsideCodePage",
                     .picture = goodCorpus + "/8bpp.bmp",
                     .mode = colour,
                     .artCharacter = "<",
                     .fontSize = 3,
                     .openDocument = true},
        EqualityCase{.name = "OpenDocumentAstralCharacter",
                     .picture = goodCorpus + "/rle4.bmp",
                     .mode = colour,
                     .artCharacter = "😀",
                     .doubleWidth = true,
                     .fontSize = 20,
                     .openDocument = true}),
    [](const ::testing::TestParamInfo<EqualityCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brisolt
