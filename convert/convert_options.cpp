#include "convert/convert_options.h"

#include "documents/colour_view_look.h"
#include "pictures/picture_limits.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <array>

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

struct UsageFailure {
    QString message;
};

// Whether a window's field takes the character from the keyboard: a printable or a format
// character (a soft hyphen, a zero-width joiner, ...), never a line break or another control
// character, so the render's line breaks stay the only ones.
bool typeableInField(uint code)
{
    return QChar::isPrint(code) || QChar::category(code) == QChar::Other_Format;
}

// A text that must be exactly `count` characters a field takes.
std::vector<char32_t> printableCharacters(const QString& text, qsizetype count, const QString& option)
{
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

ConvertOptions::Mode modeOf(const QString& text)
{
    if (text == u"bw")
        return ConvertOptions::Mode::blackAndWhite;
    if (text == u"colour")
        return ConvertOptions::Mode::colour;
    throw UsageFailure{QStringLiteral("--mode takes bw or colour, not \"%1\"").arg(text)};
}

// The converter's own formats, beside the save formats: --format's name and the files' extension.
struct ScreenFormatRow {
    ConvertOptions::ScreenFormat format;
    const char* name;
    const char* extension;
};
constexpr std::array<ScreenFormatRow, 2> screenFormats{{
    {ConvertOptions::ScreenFormat::html, "html", "html"},
    {ConvertOptions::ScreenFormat::ansi, "ansi", "ans"},
}};

// --format's names: the save formats', then the screen's.
QStringList formatNames()
{
    QStringList names;
    for (const SaveFormat& format : saveFormats)
        names << QLatin1StringView(format.name);
    for (const ScreenFormatRow& row : screenFormats)
        names << QLatin1StringView(row.name);
    return names;
}

ConvertOptions::Format formatOf(const QString& text)
{
    for (const SaveFormat& format : saveFormats) {
        if (text == QLatin1StringView(format.name))
            return &format;
    }
    for (const ScreenFormatRow& row : screenFormats) {
        if (text == QLatin1StringView(row.name))
            return row.format;
    }
    QStringList names = formatNames();
    const QString last = names.takeLast();
    throw UsageFailure{QStringLiteral("--format takes %1 or %2, not \"%3\"").arg(names.join(u", "), last, text)};
}

}  // namespace

QString extensionOf(const ConvertOptions::Format& format)
{
    if (const auto* document = std::get_if<const SaveFormat*>(&format))
        return QLatin1StringView((*document)->name);
    const auto screen = std::get<ConvertOptions::ScreenFormat>(format);
    for (const ScreenFormatRow& row : screenFormats) {
        if (row.format == screen)
            return QLatin1StringView(row.extension);
    }
    return {};
}

ParsedCommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Shows the version."));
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
                       "on a background of its lower pixel's, so a text row holds two picture rows (in rtf, odt, "
                       "html and ansi; set in DejaVu Sans Mono)."));
    const QCommandLineOption size(
        QStringLiteral("size"),
        QStringLiteral("The font size written, 1 to %1: the view's font size in rtf and odt, the page's in html; txt and "
                       "ansi carry no size. Default as the window's fields: %2 in bw, %3 in colour.")
            .arg(largestFontSize)
            .arg(blackAndWhiteFontSize)
            .arg(colourFontSize),
        QStringLiteral("N"));
    const QCommandLineOption format(
        QStringLiteral("format"),
        QStringLiteral("txt: the plain text file; rtf: the colour view's file; odt: the colour view as OpenDocument "
                       "Text, which LibreOffice opens quickly however many colours; html: a standalone page; ansi: "
                       "text with 24-bit colour escapes for a terminal. Default txt in bw, rtf in colour. In bw, "
                       "html and ansi hold the ramp's characters without colour."),
        formatNames().join(u'|'));
    const QCommandLineOption width(QStringLiteral("width"),
                                   QStringLiteral("Scales the picture to N columns first (smooth, the height in "
                                                  "proportion). Off by default."),
                                   QStringLiteral("N"));
    const QCommandLineOption output(QStringLiteral("o"),
                                    QStringLiteral("Writes the one picture's conversion to FILE instead of stdout."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption outputDir(QStringLiteral("output-dir"),
                                       QStringLiteral("Writes each conversion into DIR, named after its picture "
                                                      "with the format's extension (.txt, .rtf, .odt, .html, .ans)."),
                                       QStringLiteral("DIR"));
    parser.addOptions(
        {help, version, mode, ramp, character, doubleWidth, halfBlocks, size, format, width, output, outputDir});
    parser.addPositionalArgument(QStringLiteral("PICTURE"), QStringLiteral("The pictures to convert."),
                                 QStringLiteral("PICTURE..."));

    if (!parser.parse(arguments))
        return UsageError{parser.errorText()};
    if (parser.isSet(help)) {
        // Qt names the program by the path it was started with.
        const QString text = parser.helpText();
        return ShowText{QStringLiteral("Usage: brisolt-convert") + text.mid(text.indexOf(u" [options]"))};
    }
    if (parser.isSet(version))
        return ShowText{QStringLiteral("brisolt-convert %1\n").arg(QCoreApplication::applicationVersion())};

    try {
        ConvertOptions options;
        options.mode = modeOf(parser.value(mode));
        const bool colour = options.mode == ConvertOptions::Mode::colour;
        const std::vector<char32_t> rampCharacters = printableCharacters(parser.value(ramp), 5, QStringLiteral("ramp"));
        std::copy(rampCharacters.begin(), rampCharacters.end(), options.ramp.begin());
        options.artCharacter = printableCharacters(parser.value(character), 1, QStringLiteral("char")).front();
        options.doubleWidth = parser.isSet(doubleWidth);
        options.halfBlocks = parser.isSet(halfBlocks);
        options.fontSize = parser.isSet(size) ? wholeNumber(parser.value(size), 1, largestFontSize, QStringLiteral("size"))
                           : colour           ? colourFontSize
                                              : blackAndWhiteFontSize;
        options.format = parser.isSet(format) ? formatOf(parser.value(format))
                         : colour             ? &rtfFormat()
                                              : &plainTextFormat();
        if (parser.isSet(width))
            options.width = wholeNumber(parser.value(width), 1, int(largestPictureSide), QStringLiteral("width"));
        options.outputFile = parser.value(output);
        options.outputFolder = parser.value(outputDir);
        options.pictures = parser.positionalArguments();

        const auto* document = std::get_if<const SaveFormat*>(&options.format);
        if (!colour && document && (*document)->view == SaveFormat::View::colour)
            throw UsageFailure{QStringLiteral("%1 is the colour view's format: use it with --mode colour")
                                   .arg(QLatin1StringView((*document)->name))};
        if (options.halfBlocks && !colour)
            throw UsageFailure{QStringLiteral("--half-blocks draws in colour: use it with --mode colour")};
        if (options.halfBlocks && document && (*document)->view == SaveFormat::View::plain)
            throw UsageFailure{QStringLiteral("--half-blocks needs colours: use rtf, odt, html or ansi")};
        if (options.pictures.isEmpty())
            throw UsageFailure{QStringLiteral("no picture given")};
        if (parser.isSet(output) && parser.isSet(outputDir))
            throw UsageFailure{QStringLiteral("-o and --output-dir exclude each other")};
        if (parser.isSet(output) && options.pictures.size() > 1)
            throw UsageFailure{QStringLiteral("-o takes one picture; use --output-dir for several")};
        if ((parser.isSet(output) && options.outputFile.isEmpty())
            || (parser.isSet(outputDir) && options.outputFolder.isEmpty()))
            throw UsageFailure{QStringLiteral("an empty output path")};
        return options;
    } catch (const UsageFailure& failure) {
        return UsageError{failure.message};
    }
}

}  // namespace brisolt
