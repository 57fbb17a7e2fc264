// The RTF and OpenDocument writers checked by a real reader: LibreOffice (Debian's
// libreoffice-writer-nogui) opens what they wrote and saves it as HTML, which must hold the
// document's lines with every character's colour, face, size and style. Slow: each test starts
// LibreOffice.
#include "documents/document_runs.h"
#include "documents/odt_writer.h"
#include "documents/rtf_writer.h"
#include "tests/support/document_rtf.h"
#include "tests/support/libreoffice.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <ostream>
#include <vector>

namespace brisolt {
namespace {

using testing::documentToRtf;

// How one character looks.
struct Look {
    QString colour;      // "#rrggbb"
    QString background;  // "#rrggbb", or empty for none
    QString face;
    double points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Look& look)
{
    return out << look.colour.toStdString() << (look.background.isEmpty() ? "" : " on ")
               << look.background.toStdString() << ' ' << look.face.toStdString() << ' ' << look.points << "pt"
               << (look.bold ? " bold" : "") << (look.italic ? " italic" : "")
               << (look.underline ? " underline" : "") << (look.strikeOut ? " strike-out" : "");
}

// One paragraph: its text and the look of each of its UTF-16 code units.
struct Line {
    QString text;
    std::vector<Look> looks;
};

std::vector<Line> linesOf(const QTextDocument& document)
{
    std::vector<Line> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        Line line;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QFont font = format.font();
            const QString background =
                format.background().style() == Qt::NoBrush ? QString() : format.background().color().name();
            const Look look{format.foreground().color().name(), background, font.family(), font.pointSizeF(),
                            font.bold(), font.italic(), font.underline(), font.strikeOut()};
            line.text += it.fragment().text();
            line.looks.insert(line.looks.end(), std::size_t(it.fragment().length()), look);
        }
        lines.push_back(line);
    }
    return lines;
}

QString decodedEntities(const QString& text)
{
    static const QRegularExpression entity(QStringLiteral("&(#x[0-9a-fA-F]+|#[0-9]+|[a-z]+);"));
    QString decoded;
    qsizetype done = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        decoded += text.mid(done, match.capturedStart() - done);
        const QString name = match.captured(1);
        if (name.startsWith(QStringLiteral("#x")))
            decoded += QString::fromUcs4(std::u32string(1, char32_t(name.mid(2).toUInt(nullptr, 16))).data(), 1);
        else if (name.startsWith(u'#'))
            decoded += QString::fromUcs4(std::u32string(1, char32_t(name.mid(1).toUInt())).data(), 1);
        else if (name == QStringLiteral("lt"))
            decoded += u'<';
        else if (name == QStringLiteral("gt"))
            decoded += u'>';
        else if (name == QStringLiteral("amp"))
            decoded += u'&';
        else if (name == QStringLiteral("quot"))
            decoded += u'"';
        else if (name == QStringLiteral("nbsp"))
            decoded += QChar::Nbsp;
        else
            decoded += match.captured();  // left as it is: the comparison will show it
        done = match.capturedEnd();
    }
    return decoded + text.mid(done);
}

// The paragraphs of LibreOffice's HTML, read as a browser would: every tag inside a paragraph
// may change the look of the text within it (<font color face size>, <b>, <i>, <u>, <s>,
// <strike>, <span style>), a line break in the source is a blank, and blanks at a paragraph's
// ends are dropped.
std::vector<Line> linesOfHtml(const QString& html)
{
    static const QRegularExpression token(QStringLiteral("<(/?)([a-zA-Z0-9]+)([^>]*)>|[^<]+"));
    static const QRegularExpression colour(QStringLiteral(R"((?<![-\w])color(?:="|:\s*)(#[0-9a-fA-F]{6}))"));
    static const QRegularExpression background(
        QStringLiteral(R"(\bbackground(?:-color)?:\s*(#[0-9a-fA-F]{6}|transparent))"));
    static const QRegularExpression face(QStringLiteral(R"(\bface="([^",]*))"));
    static const QRegularExpression size(QStringLiteral(R"(font-size:\s*([0-9.]+)pt)"));
    const QStringList voidTags{QStringLiteral("br"), QStringLiteral("meta"), QStringLiteral("img"),
                               QStringLiteral("hr"), QStringLiteral("link")};

    std::vector<Line> lines;
    std::optional<Line> line;
    std::vector<Look> looks;
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        const QString name = match.captured(2).toLower();
        const QString attributes = match.captured(3);
        if (name.isEmpty()) {
            if (!line)
                continue;
            QString text = decodedEntities(match.captured());
            text.replace(u'\n', u' ').remove(u'\r');
            line->text += text;
            line->looks.insert(line->looks.end(), std::size_t(text.size()), looks.empty() ? Look{} : looks.back());
        } else if (name == QStringLiteral("p")) {
            if (match.captured(1).isEmpty()) {
                line = Line{};
                looks.assign(1, Look{});
                continue;
            }
            if (!line)
                continue;
            // Blanks at the ends are no text; blanks inside stay single, as in our documents.
            while (line->text.startsWith(u' ')) {
                line->text.remove(0, 1);
                line->looks.erase(line->looks.begin());
            }
            while (line->text.endsWith(u' ')) {
                line->text.chop(1);
                line->looks.pop_back();
            }
            lines.push_back(*line);
            line.reset();
        } else if (line && !voidTags.contains(name) && !attributes.endsWith(u'/')) {
            if (!match.captured(1).isEmpty()) {
                if (looks.size() > 1)
                    looks.pop_back();
                continue;
            }
            Look look = looks.back();
            if (const auto found = colour.match(attributes); found.hasMatch())
                look.colour = found.captured(1).toLower();
            if (const auto found = background.match(attributes); found.hasMatch())
                look.background = found.captured(1) == u"transparent" ? QString() : found.captured(1).toLower();
            if (const auto found = face.match(attributes); found.hasMatch())
                look.face = found.captured(1).trimmed();
            if (const auto found = size.match(attributes); found.hasMatch())
                look.points = found.captured(1).toDouble();
            look.bold = look.bold || name == QStringLiteral("b") || name == QStringLiteral("strong");
            look.italic = look.italic || name == QStringLiteral("i") || name == QStringLiteral("em");
            look.underline = look.underline || name == QStringLiteral("u");
            look.strikeOut = look.strikeOut || name == QStringLiteral("s") || name == QStringLiteral("strike")
                             || name == QStringLiteral("del");
            looks.push_back(look);
        }
    }
    return lines;
}

// A format the document is written in, and the name of its file.
struct Writer {
    const char* name;
    const char* fileName;
    std::function<QByteArray(const QTextDocument&)> write;
};

void PrintTo(const Writer& writer, std::ostream* out)
{
    *out << writer.name;
}

const Writer writers[] = {
    {"Rtf", "document.rtf", [](const QTextDocument& document) { return documentToRtf(document); }},
    {"OpenDocument", "document.odt",
     [](const QTextDocument& document) {
         QByteArray package;
         writeOdt(DocumentRuns(document), [&package](QByteArrayView piece) { package.append(piece); },
                  "cannot build");
         return package;
     }},
};

// Writes the document and returns LibreOffice's HTML of it.
QString roundTrip(const Writer& writer, const QTextDocument& document, const QTemporaryDir& folder)
{
    const QString written = folder.filePath(QString::fromLatin1(writer.fileName));
    QFile file(written);
    if (!file.open(QIODevice::WriteOnly) || file.write(writer.write(document)) < 0)
        ADD_FAILURE() << "cannot write " << written.toStdString();
    file.close();
    return testing::htmlByLibreOffice(written, folder);
}

void expectSameLines(const std::vector<Line>& actual, const std::vector<Line>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t y = 0; y < expected.size(); ++y) {
        ASSERT_EQ(actual[y].text, expected[y].text) << "line " << y;
        ASSERT_EQ(actual[y].looks.size(), expected[y].looks.size()) << "line " << y;
        for (std::size_t x = 0; x < expected[y].looks.size(); ++x)
            ASSERT_EQ(actual[y].looks[x], expected[y].looks[x]) << "line " << y << ", character " << x;
    }
}

// A fixed scatter of colours, with some neighbours alike so that runs merge.
QColor pixelColour(int x, int y)
{
    if (x % 7 == 3)
        --x;
    const std::uint32_t mixed = (std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u) * 2654435761u;
    return QColor::fromRgb(QRgb(mixed >> 8));
}

// A document as the colour render fills the colour view: in the view's bold "Roman", here at 8
// points, each character's format naming the whole font.
struct ViewDocument {
    ViewDocument()
    {
        QFont roman(QStringLiteral("Roman"), 8, QFont::Bold);
        roman.setStyleHint(QFont::Serif);
        document.setDefaultFont(roman);
        format.setFont(roman, QTextCharFormat::FontPropertiesAll);
    }
    QTextDocument document;
    QTextCursor cursor{&document};
    QTextCharFormat format;
};

class InLibreOffice : public ::testing::TestWithParam<Writer> {};

TEST_P(InLibreOffice, ColourRenderKeepsEveryLineAndEveryCharactersColour)
{
    // As the colour render fills the view: the view's font, a line break before each row in the
    // colour of the row's first pixel, then one "@" per pixel in its colour.
    ViewDocument view;
    QTextDocument& document = view.document;
    QTextCursor& cursor = view.cursor;
    QTextCharFormat& format = view.format;
    // Thousands of colours, as a photo gives: RTF readers take long over so large a colour table,
    // so RTF gets a smaller picture.
    const bool rtf = GetParam().name == std::string_view("Rtf");
    const int width = rtf ? 40 : 120;
    const int height = rtf ? 30 : 90;
    for (int y = 0; y < height; ++y) {
        format.setForeground(pixelColour(0, y));
        cursor.insertText(QString(QChar::ParagraphSeparator), format);
        for (int x = 0; x < width; ++x) {
            format.setForeground(pixelColour(x, y));
            cursor.insertText(QStringLiteral("@"), format);
        }
    }
    const std::vector<Line> expected = linesOf(document);
    ASSERT_EQ(expected.size(), std::size_t(height) + 1);
    EXPECT_EQ(expected[0].text, "");
    EXPECT_EQ(expected[1].text, QString(width, u'@'));

    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString html = roundTrip(GetParam(), document, folder);
    expectSameLines(linesOfHtml(html), expected);
}

TEST_P(InLibreOffice, EscapedAndNonAsciiCharactersFacesSizesAndStylesSurvive)
{
    QFont courier(QStringLiteral("Courier New"), 10);
    courier.setStyleHint(QFont::TypeWriter);
    QTextDocument document;
    document.setDefaultFont(courier);
    QTextCursor cursor(&document);
    const auto insert = [&](const QString& text, QColor colour, const std::function<void(QTextCharFormat&)>& style = {}) {
        QTextCharFormat format;
        format.setForeground(colour);
        if (style)
            style(format);
        cursor.insertText(text, format);
    };
    insert(QStringLiteral("Жук {a}\\b <&> \"q\""), QColor(200, 0, 0));
    insert(QStringLiteral("\ncafé "), QColor(0, 100, 0));
    insert(QStringLiteral("😀"), Qt::blue);
    insert(QStringLiteral(" №€ ё"), QColor(0, 100, 0));
    insert(QStringLiteral("\nbold"), Qt::black, [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    insert(QStringLiteral(" italic"), Qt::black, [](QTextCharFormat& f) { f.setFontItalic(true); });
    insert(QStringLiteral(" underline"), Qt::black, [](QTextCharFormat& f) { f.setFontUnderline(true); });
    insert(QStringLiteral(" strike"), Qt::black, [](QTextCharFormat& f) { f.setFontStrikeOut(true); });
    insert(QStringLiteral(" big"), Qt::black, [](QTextCharFormat& f) { f.setFontPointSize(14); });
    insert(QStringLiteral(" Жирный"), Qt::black, [](QTextCharFormat& f) {
        f.setFontFamilies({QStringLiteral("Жирный шрифт")});
    });
    // Whole points: LibreOffice reads \fs23 as 11.5 points but writes HTML sizes in whole points.
    insert(QStringLiteral(" serif"), Qt::black, [](QTextCharFormat& f) {
        f.setFontFamilies({QStringLiteral("Liberation Serif")});
        f.setFontPointSize(12);
    });
    const std::vector<Line> expected = linesOf(document);
    ASSERT_EQ(expected.size(), 3u);

    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString html = roundTrip(GetParam(), document, folder);
    expectSameLines(linesOfHtml(html), expected);
}

// Upper half blocks as the half-block conversion writes them: each cell's upper pixel its
// character's colour, its lower pixel its background, and no background on the odd last row.
// Only the colours are compared: LibreOffice takes block elements for East Asian text, which a
// Western face and weight do not reach.
TEST_P(InLibreOffice, HalfBlocksKeepTheirColoursAndBackgrounds)
{
    ViewDocument view;
    QTextDocument& document = view.document;
    QTextCursor& cursor = view.cursor;
    QTextCharFormat& format = view.format;
    const int width = 24;
    const int rows = 7;
    for (int y = 0; y < rows; ++y) {
        cursor.insertText(QString(QChar::ParagraphSeparator), format);
        // Neighbours in threes alike, so that runs hold several cells; the first row's first
        // pair comes back once, as a photo's pairs now and then do (its second style alike).
        for (int x = 0; x < width; ++x) {
            const int row = y == 4 && x < 3 ? 0 : y;
            format.setForeground(pixelColour(x / 3, 2 * row));
            if (y < rows - 1)
                format.setBackground(pixelColour(x / 3, 2 * row + 1));
            else
                format.clearBackground();
            cursor.insertText(QStringLiteral("\u2580"), format);
        }
    }
    const std::vector<Line> expected = linesOf(document);
    ASSERT_EQ(expected.size(), std::size_t(rows) + 1);
    ASSERT_FALSE(expected[1].looks[0].background.isEmpty());
    ASSERT_TRUE(expected[rows].looks[0].background.isEmpty());

    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::vector<Line> read = linesOfHtml(roundTrip(GetParam(), document, folder));
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t y = 0; y < expected.size(); ++y) {
        ASSERT_EQ(read[y].text, expected[y].text) << "line " << y;
        for (std::size_t x = 0; x < expected[y].looks.size(); ++x) {
            EXPECT_EQ(read[y].looks[x].colour, expected[y].looks[x].colour) << "line " << y << ", character " << x;
            EXPECT_EQ(read[y].looks[x].background, expected[y].looks[x].background)
                << "line " << y << ", character " << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, InLibreOffice, ::testing::ValuesIn(writers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brisolt
