/*
 * Turns the command line into one of three results: options ready to convert with, a text to
 * print, or a usage error. parseCommandLine() declares the options to Qt's parser, answers --help
 * and --version before it looks at any value, then reads the values through the helpers above it
 * and checks last which options go together. A helper that meets a bad value throws UsageFailure,
 * which parseCommandLine() catches and returns as a UsageError. The format names in the help and
 * the messages come from the outputFormats table, so a format added there shows up in both.
 */
#include "convert/convert_options.h"

#include "documents/colour_view_look.h"
#include "pictures/picture_limits.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <array>
#include <functional>

namespace brisolt {
namespace {

// The window's fields' defaults: the plain view's and the colour view's font sizes.
constexpr int blackAndWhiteFontSize = 6;
constexpr int colourFontSize = 1;

const QString description = QStringLiteral(
    "Converts pictures into character art with the same tone ramp, colour render and file\n"
    "writers as the window: for the same picture and settings, the bytes the window saves.\n"
    "Reads BMP (also ICO, WMF and EMF, which hold no bitmap and so fail as in the window),\n"
    "PNG, JPEG and GIF. Exit status: 0 when every picture converted, 1 when any failed (the\n"
    "others are still converted), 2 for a usage error.");

// Stays inside this file: parseCommandLine() catches it. It does not derive from std::exception,
// so the handler around each conversion in run() would not stop one that escaped.
struct UsageFailure {
    QString message;
};

// Whether a window's field takes the character from the keyboard: a printable or a format
// character (a soft hyphen, a zero-width joiner, ...), never a line break or another control
// character, so the render's line breaks stay the only ones.
bool typeableInField(uint code)
{
    // isPrint() refuses format characters along with the other non-printing categories, so they
    // need the second test.
    return QChar::isPrint(code) || QChar::category(code) == QChar::Other_Format;
}

// A text that must be exactly `count` characters a field takes.
std::vector<char32_t> printableCharacters(const QString& text, qsizetype count, const QString& option)
{
    // Counted in code points, not UTF-16 units: an emoji outside the basic plane is two units but
    // passes as the one character of --char. A letter followed by a combining mark counts as two.
    const QList<uint> codes = text.toUcs4();
    if (codes.size() != count)
        throw UsageFailure{QStringLiteral("--%1 takes exactly %2 character%3, not \"%4\"")
                               .arg(option)
                               .arg(count)
                               .arg(count == 1 ? "" : "s", text)};
    std::vector<char32_t> characters;
    for (const uint code : codes) {
        if (!typeableInField(code))
            throw UsageFailure{QStringLiteral("--%1 takes printable characters only").arg(option)};
        characters.push_back(char32_t(code));
    }
    return characters;
}

// Both bounds are allowed values. toInt() also clears ok for an empty text, trailing letters or a
// number too large for int, so "12px" fails with the same message as a number out of range.
int wholeNumber(const QString& text, int lowest, int highest, const QString& option)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < lowest || value > highest)
        throw UsageFailure{QStringLiteral("--%1 takes a whole number from %2 to %3, not \"%4\"")
                               .arg(option)
                               .arg(lowest)
                               .arg(highest)
                               .arg(text)};
    return value;
}

// The match is exact and case-sensitive: "BW" is a usage error.
ConvertOptions::Mode modeOf(const QString& text)
{
    if (text == u"bw")
        return ConvertOptions::Mode::blackAndWhite;
    if (text == u"colour")
        return ConvertOptions::Mode::colour;
    throw UsageFailure{QStringLiteral("--mode takes bw or colour, not \"%1\"").arg(text)};
}

// The names of the formats that pass `test`, in the table's order.
QStringList formatNamesWhere(const std::function<bool(const OutputFormat&)>& test)
{
    QStringList names;
    for (const OutputFormat& format : outputFormats) {
        if (test(format))
            names << QLatin1StringView(format.name);
    }
    return names;
}

// Names as a list in prose: "a, b or c".
QString inProse(QStringList names, const char* lastJoin)
{
    // Needs at least one name, as takeLast() may not be called on an empty list. With a, b, c and
    // " or ", last is c and the rest join to "a, b", giving "a, b or c"; a single name comes back
    // alone.
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(u", ") + QLatin1StringView(lastJoin) + last;
}

const auto everyFormat = [](const OutputFormat&) { return true; };
// Shared by the help and the error message of --half-blocks, so both name the formats that pass
// the keepsColours check in parseCommandLine().
const auto coloursKept = [](const OutputFormat& format) { return format.keepsColours; };

// parseCommandLine() keeps the address of the result in the options, so it must refer to an entry
// that outlives them, never to a copy.
const OutputFormat& formatOf(const QString& text)
{
    if (const OutputFormat* format = outputFormatNamed(text.toStdString()))
        return *format;
    // Both texts go in with one arg() call: a "%1" typed by the user stays as typed, where a
    // further arg() would fill it in.
    throw UsageFailure{
        QStringLiteral("--format takes %1, not \"%2\"").arg(inProse(formatNamesWhere(everyFormat), " or "), text)};
}

// --format's help: each format's name and what it is, then the defaults.
QString formatHelp()
{
    QStringList kinds;
    for (const OutputFormat& format : outputFormats)
        kinds << QStringLiteral("%1: %2").arg(QLatin1StringView(format.name), QLatin1StringView(format.help));
    // The formats that keep colours but can also be written from the plain view: the ones of which
    // the help must say that bw gives them no colour.
    const auto eitherView = [](const OutputFormat& format) {
        return format.keepsColours && format.writesFrom(SourceView::plain);
    };
    return QStringLiteral("%1. Default %2 in bw, %3 in colour. In bw, %4 hold the ramp's characters without colour.")
        .arg(kinds.join(u"; "), QLatin1StringView(defaultFormatOf(SourceView::plain).name),
             QLatin1StringView(defaultFormatOf(SourceView::colour).name), inProse(formatNamesWhere(eitherView), " and "));
}

// The extensions of the converter's files: ".a, .b, .c".
QString extensionList()
{
    QStringList extensions;
    for (const OutputFormat& format : outputFormats)
        extensions << u'.' + QLatin1StringView(format.extension);
    return extensions.join(u", ");
}

// The view whose text a mode renders: the plain view's in black and white.
SourceView sourceViewOf(ConvertOptions::Mode mode)
{
    // The result picks the default format and is also what a format named by the user is checked
    // against.
    return mode == ConvertOptions::Mode::colour ? SourceView::colour : SourceView::plain;
}

}  // namespace

// main() calls this before any application object exists, to choose which kind to create, and
// run() calls it again for the result it acts on. So it must work without an application object,
// and must neither print nor change anything that a second call would notice.
ParsedCommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Shows the version."));
    // value() returns the default declared here when the option is absent, so the defaults of
    // --mode, --ramp and --char pass through the same checks as typed values.
    const QCommandLineOption mode(QStringLiteral("mode"),
                                  QStringLiteral("bw: the black-and-white render (tone ramp); colour: the colour "
                                                 "render (one character in each pixel's colour). Default bw."),
                                  QStringLiteral("bw|colour"), QStringLiteral("bw"));
    const QCommandLineOption ramp(QStringLiteral("ramp"),
                                  QStringLiteral("The tone ramp's five characters, darkest first. Default \"@Oo. \"."),
                                  QStringLiteral("chars"), QStringLiteral("@Oo. "));
    const QCommandLineOption character(QStringLiteral("char"),
                                       QStringLiteral("The colour render's character. Default \"@\"."),
                                       QStringLiteral("C"), QStringLiteral("@"));
    const QCommandLineOption doubleWidth(QStringLiteral("double"),
                                         QStringLiteral("Two characters per pixel in colour, as \"2xX\" does."));
    const QCommandLineOption halfBlocks(
        QStringLiteral("half-blocks"),
        QStringLiteral("In colour, twice the detail: each character an upper half block in its upper pixel's colour "
                       "on a background of its lower pixel's, so a text row holds two picture rows (in %1; set in "
                       "DejaVu Sans Mono).")
            .arg(inProse(formatNamesWhere(coloursKept), " and ")));
    // Declared without a default value because that depends on --mode; isSet() decides below.
    const QCommandLineOption size(
        QStringLiteral("size"),
        QStringLiteral("The font size written, 1 to %1: the view's font size in rtf and odt, the page's in html; txt and "
                       "ansi carry no size. Default as the window's fields: %2 in bw, %3 in colour.")
            .arg(largestFontSize)
            .arg(blackAndWhiteFontSize)
            .arg(colourFontSize),
        QStringLiteral("N"));
    const QCommandLineOption format(QStringLiteral("format"), formatHelp(),
                                    formatNamesWhere(everyFormat).join(u'|'));
    const QCommandLineOption width(QStringLiteral("width"),
                                   QStringLiteral("Scales the picture to N columns first (smooth, the height in "
                                                  "proportion). Off by default."),
                                   QStringLiteral("N"));
    const QCommandLineOption output(QStringLiteral("o"),
                                    QStringLiteral("Writes the one picture's conversion to FILE instead of stdout."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption outputDir(QStringLiteral("output-dir"),
                                       QStringLiteral("Writes each conversion into DIR, named after its picture "
                                                      "with the format's extension (%1).")
                                           .arg(extensionList()),
                                       QStringLiteral("DIR"));
    parser.addOptions(
        {help, version, mode, ramp, character, doubleWidth, halfBlocks, size, format, width, output, outputDir});
    parser.addPositionalArgument(QStringLiteral("PICTURE"), QStringLiteral("The pictures to convert."),
                                 QStringLiteral("PICTURE..."));

    // parse() only reports failure, where process() would print the error and exit. An unknown
    // option or a missing value ends here even if --help is given too.
    if (!parser.parse(arguments))
        return UsageError{parser.errorText()};
    if (parser.isSet(help)) {
        // Qt names the program by the path it was started with.
        const QString text = parser.helpText();
        // Everything before the first " [options]" is replaced: "Usage: /opt/x [options]
        // PICTURE..." becomes "Usage: brisolt-convert [options] PICTURE...". Qt writes that marker
        // because options are declared.
        return ShowText{QStringLiteral("Usage: brisolt-convert") + text.mid(text.indexOf(u" [options]"))};
    }
    if (parser.isSet(version))
        return ShowText{QStringLiteral("brisolt-convert %1\n").arg(QCoreApplication::applicationVersion())};

    try {
        ConvertOptions options;
        // Read first, since the default font size, the default format and the checks below depend
        // on it.
        options.mode = modeOf(parser.value(mode));
        const bool colour = options.mode == ConvertOptions::Mode::colour;
        // Exactly five characters come back or the helper throws, so the copy fills the ramp's
        // array and cannot run past it. A bad ramp is refused in colour mode too, though that
        // render does not use it.
        const std::vector<char32_t> rampCharacters = printableCharacters(parser.value(ramp), 5, QStringLiteral("ramp"));
        std::copy(rampCharacters.begin(), rampCharacters.end(), options.ramp.begin());
        options.artCharacter = printableCharacters(parser.value(character), 1, QStringLiteral("char")).front();
        options.doubleWidth = parser.isSet(doubleWidth);
        options.halfBlocks = parser.isSet(halfBlocks);
        // A given size wins in either mode; without one, colour gets 1 and bw gets 6.
        options.fontSize = parser.isSet(size) ? wholeNumber(parser.value(size), 1, largestFontSize, QStringLiteral("size"))
                           : colour           ? colourFontSize
                                              : blackAndWhiteFontSize;
        const SourceView view = sourceViewOf(options.mode);
        options.format = parser.isSet(format) ? &formatOf(parser.value(format)) : &defaultFormatOf(view);
        // Without --width the optional stays empty, and loadForConversion() then leaves the
        // picture's size alone.
        if (parser.isSet(width))
            options.width = wholeNumber(parser.value(width), 1, int(largestPictureSide), QStringLiteral("width"));
        options.outputFile = parser.value(output);
        options.outputFolder = parser.value(outputDir);
        options.pictures = parser.positionalArguments();

        // From here on the checks concern options in combination, so they wait until every value
        // is read. The first that fails is the only one reported.
        if (!options.format->writesFrom(view))
            throw UsageFailure{QStringLiteral("%1 is the colour view's format: use it with --mode colour")
                                   .arg(QLatin1StringView(options.format->name))};
        // Refused rather than ignored, unlike --double, which has no effect in bw.
        if (options.halfBlocks && !colour)
            throw UsageFailure{QStringLiteral("--half-blocks draws in colour: use it with --mode colour")};
        // Every half-block cell holds the same character, so the picture is in the colours alone:
        // without them the text would be identical rows.
        if (options.halfBlocks && !options.format->keepsColours)
            throw UsageFailure{
                QStringLiteral("--half-blocks needs colours: use %1").arg(inProse(formatNamesWhere(coloursKept), " or "))};
        // With no picture the loop in run() would do nothing and report success.
        if (options.pictures.isEmpty())
            throw UsageFailure{QStringLiteral("no picture given")};
        // outputPathOf() looks at the output file first, so the folder would be ignored without a
        // word.
        if (parser.isSet(output) && parser.isSet(outputDir))
            throw UsageFailure{QStringLiteral("-o and --output-dir exclude each other")};
        // Every picture would map to the same file. Refusing here stops the command before the
        // first one is converted.
        if (parser.isSet(output) && options.pictures.size() > 1)
            throw UsageFailure{QStringLiteral("-o takes one picture; use --output-dir for several")};
        // An empty path means "none given" to outputPathOf(), so -o "" would otherwise send the
        // conversion to stdout.
        if ((parser.isSet(output) && options.outputFile.isEmpty())
            || (parser.isSet(outputDir) && options.outputFolder.isEmpty()))
            throw UsageFailure{QStringLiteral("an empty output path")};
        return options;
    } catch (const UsageFailure& failure) {
        return UsageError{failure.message};
    }
}

}  // namespace brisolt
