/*
 * Documents are built through a text cursor, written as RTF and compared with the exact text
 * expected, so a change of even one control word or line break shows. The table of cases covers
 * the font and colour tables, the switching of formats, escapes, and characters inside and outside
 * Windows-1251. Separate tests cover the colour given to unformatted text and the breaking of long
 * lines, where the breaks are checked first and then taken out before the body is compared.
 */
#include "documents/rtf_writer.h"
#include "tests/support/document_rtf.h"
#include "tests/documents/typed_documents.h"

#include <QFont>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

namespace brisolt {
namespace {

using testing::coloured;
using testing::documentToRtf;
using testing::courierNew;
using testing::typedDocument;

struct Case {
    const char* name;
    // Starts from an empty document; a case that types nothing still expects the full header and
    // both tables.
    std::function<void(QTextCursor&)> build;  // types into a document whose font is courierNew()
    const char* expected;
};

// Raw strings: each line break in them is one "\n" of the output.
const Case cases[] = {
    {"Empty", [](QTextCursor&) {},
     R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fmodern\fcharset204 Courier New;}}
{\colortbl ;}
\viewkind4\uc1\pard}
)"},
    {"PlainText", [](QTextCursor& c) { c.insertText(QStringLiteral("Hello, world 1")); },
     R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fmodern\fcharset204 Courier New;}}
{\colortbl ;}
\viewkind4\uc1\pard\f0\fs20 Hello, world 1}
)"},
    {"ParagraphBreaks",
     [](QTextCursor& c) { c.insertText(QStringLiteral("one\n\ntwo\n")); },
     R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fmodern\fcharset204 Courier New;}}
{\colortbl ;}
\viewkind4\uc1\pard\f0\fs20 one\par
\par
two\par
}
)"},
    {"TwoColoursEachWrittenOnceAndNamedOnlyWhereTheyChange",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("ab"), coloured(Qt::red));
         c.insertText(QStringLiteral("cd"), coloured(QColor(0, 128, 255)));
         // Red again takes its old number, \cf1, and no second table entry.
         c.insertText(QStringLiteral("e"), coloured(Qt::red));
         // The same format as the run before, typed separately: the expected "ef" has no control
         // word between its letters.
         c.insertText(QStringLiteral("f"), coloured(Qt::red));
         // No colour at all is \cf0, the empty first entry of the colour table, and not a return
         // to the colour before.
         c.insertText(QStringLiteral("g"), QTextCharFormat());
     },
     R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fmodern\fcharset204 Courier New;}}
{\colortbl ;\red255\green0\blue0;\red0\green128\blue255;}
\viewkind4\uc1\pard\f0\fs20\cf1 ab\cf2 cd\cf1 ef\cf0 g}
)"},
    {"BoldItalicUnderlineStrikeOut",
     [](QTextCursor& c) {
         QTextCharFormat format;
         c.insertText(QStringLiteral("n"), format);
         format.setFontWeight(QFont::Bold);
         c.insertText(QStringLiteral("b"), format);
         // Italic joins the bold already on, so only \i is expected; \b is not repeated.
         format.setFontItalic(true);
         c.insertText(QStringLiteral("bi"), format);
         // Clears bold and italic, which the output has to switch off by name, \b0\i0, before it
         // starts the underline.
         format = {};
         format.setFontUnderline(true);
         c.insertText(QStringLiteral("u"), format);
         format = {};
         format.setFontStrikeOut(true);
         c.insertText(QStringLiteral("s"), format);
         c.insertText(QStringLiteral("n"), QTextCharFormat());
     },
     R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fmodern\fcharset204 Courier New;}}
{\colortbl ;}
\viewkind4\uc1\pard\f0\fs20 n\b b\i bi\b0\i0\ul u\ulnone\strike s\strike0 n}
)"},
    {"FacesAndSizes",
     [](QTextCursor& c) {
         QTextCharFormat format;
         QFont arial(QStringLiteral("Arial"), 11);
         // The hint decides the family word in the font table: \fswiss here, \froman for the serif
         // font below, and \fnil for the last font, which has no hint.
         arial.setStyleHint(QFont::SansSerif);
         // With all properties copied, the face and the size both come from the font: 11 points
         // are written as 22 half points, \fs22.
         format.setFont(arial, QTextCharFormat::FontPropertiesAll);
         c.insertText(QStringLiteral("a"), format);
         format.setFontPointSize(10.25);  // 20.5 half points, rounded up
         c.insertText(QStringLiteral("b"), format);
         QFont roman(QStringLiteral("Roman"));
         roman.setPixelSize(16);  // 12 points at 96 pixels an inch
         roman.setStyleHint(QFont::Serif);
         format = {};
         format.setFont(roman, QTextCharFormat::FontPropertiesAll);
         c.insertText(QStringLiteral("c"), format);
         // Back to the document's own font: \f0\fs20 is expected again although two other faces
         // came between.
         c.insertText(QStringLiteral("d"), QTextCharFormat());
         format = {};
         // A semicolon ends an entry of the font table, so the one in this name is expected to be
         // dropped, while the space after it stays. The Cyrillic letters are escaped as in the
         // body.
         format.setFont(QFont(QStringLiteral("Жирный; шрифт"), 9), QTextCharFormat::FontPropertiesAll);
         c.insertText(QStringLiteral("e"), format);
     },
     R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fmodern\fcharset204 Courier New;}{\f1\fswiss\fcharset204 Arial;}
{\f2\froman\fcharset204 Roman;}
{\f3\fnil\fcharset204 \u1046\'c6\u1080\'e8\u1088\'f0\u1085\'ed\u1099\'fb\u1081\'e9 \u1096\'f8\u1088\'f0\u1080\'e8\u1092\'f4\u1090\'f2;}
}
{\colortbl ;}
\viewkind4\uc1\pard\f1\fs22 a\fs21 b\f2\fs24 c\f0\fs20 d\f3\fs18 e}
)"},
    {"LeadingBreakAndEmptyLinesInTheirBreaksFormat",
     [](QTextCursor& c) {
         // As the colour render types: a break before each row, in the row's first colour.
         c.insertText(QStringLiteral("\n@"), coloured(Qt::red));
         c.insertText(QStringLiteral("@"), coloured(Qt::green));
         // The break carries the colour of its row, so \cf1 is expected before \par and the two
         // characters after it need no colour word.
         c.insertText(QStringLiteral("\n@@"), coloured(Qt::red));
         // A break with no characters after it still brings blue into the colour table as the
         // third entry.
         c.insertText(QStringLiteral("\n"), coloured(Qt::blue));
     },
     R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fmodern\fcharset204 Courier New;}}
{\colortbl ;\red255\green0\blue0;\red0\green255\blue0;\red0\green0\blue255;}
\viewkind4\uc1\pard\f0\fs20\cf1\par
@\cf2 @\cf1\par
@@\cf3\par
}
)"},
    {"BracesAndBackslashEscaped", [](QTextCursor& c) { c.insertText(QStringLiteral("{a}\\b\\")); },
     R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fmodern\fcharset204 Courier New;}}
{\colortbl ;}
\viewkind4\uc1\pard\f0\fs20\{a\}\\b\\}
)"},
    {"CyrillicWithItsWindows1251Bytes", [](QTextCursor& c) { c.insertText(QStringLiteral("Жук №1")); },
     R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fmodern\fcharset204 Courier New;}}
{\colortbl ;}
\viewkind4\uc1\pard\f0\fs20\u1046\'c6\u1091\'f3\u1082\'ea \u8470\'b91}
)"},
    {"OutsideWindows1251AQuestionMark",
     [](QTextCursor& c) { c.insertText(QStringLiteral("caf\u00E9 😀\u00A0\u20AC\uFFFD")); },
     R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fmodern\fcharset204 Courier New;}}
{\colortbl ;}
\viewkind4\uc1\pard\f0\fs20 caf\u233? \u-10179?\u-8704?\u160\'a0\u8364\'88\u-3?}
)"},
    {"TabAndLineSeparator",
     [](QTextCursor& c) { c.insertText(QStringLiteral("a\tb\u2028c\t\t")); },
     R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fmodern\fcharset204 Courier New;}}
{\colortbl ;}
\viewkind4\uc1\pard\f0\fs20 a\tab b\line c\tab\tab}
)"},
};

// Lets GoogleTest name the case in a failure instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class RtfWriter : public ::testing::TestWithParam<Case> {};

TEST_P(RtfWriter, WritesTheDocumentExactly)
{
    const std::unique_ptr<QTextDocument> document = typedDocument(GetParam().build);
    // Compared as standard strings, so that a mismatch is shown as text with the differing lines.
    EXPECT_EQ(documentToRtf(*document).toStdString(), std::string(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Documents, RtfWriter, ::testing::ValuesIn(cases),
    [](const auto& info) { return std::string(info.param.name); });

// A view shows characters that name no colour in its own text colour; written with that colour,
// they keep it in other programs. Characters with a colour of their own are not affected.
TEST(RtfWriterColours, UnformattedTextTakesTheGivenColour)
{
    QTextDocument document;
    document.setDefaultFont(courierNew());
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("a"));
    cursor.insertText(QStringLiteral("b"), coloured(Qt::red));
    // After red, the empty format returns to the given colour, so \cf1 is expected where a
    // document written without one would have \cf0.
    cursor.insertText(QStringLiteral("c"), QTextCharFormat());
    EXPECT_EQ(documentToRtf(document, qRgb(128, 0, 128)).toStdString(),
              R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fmodern\fcharset204 Courier New;}}
{\colortbl ;\red128\green0\blue128;\red255\green0\blue0;}
\viewkind4\uc1\pard\f0\fs20\cf1 a\cf2 b\cf1 c}
)");
}

// A long row of many colours: lines stay short, and every line break stands where a reader
// ignores it (never inside a control word, an escape, or before a control word's space).
TEST(RtfWriterLines, LongRowsAreBrokenOnlyWhereReadersIgnoreTheBreak)
{
    QTextDocument document;
    document.setDefaultFont(courierNew());
    QTextCursor cursor(&document);
    QByteArray expectedBody = "\\viewkind4\\uc1\\pard\\f0\\fs20";
    // The products stay below 2^24 (299 * 7919 = 2367781), so the 300 colours are all different.
    // They are numbered as they first appear, from 1 because entry 0 is the empty one: character 0
    // is black and expects \cf1, character 299 expects \cf300.
    for (int i = 0; i < 300; ++i) {
        cursor.insertText(QStringLiteral("@"), coloured(QColor::fromRgb(QRgb(i * 7919))));
        expectedBody += "\\cf" + QByteArray::number(i + 1) + " @";
    }
    // A run of 500 characters offers no control word to break before, so this covers breaks within
    // plain text.
    cursor.insertText(QString(500, u'@'), QTextCharFormat());
    expectedBody += "\\cf0 " + QByteArray(500, '@') + "\\u1046\\'c6}";
    // Typed without a format, so it continues the uncoloured run: the expected text has no control
    // word between the last "@" and its escape.
    cursor.insertText(QStringLiteral("Ж"));

    const QByteArray rtf = documentToRtf(document);
    const QList<QByteArray> lines = rtf.split('\n');
    // Makes sure that lines were really broken, so that the checks below have breaks to look at.
    EXPECT_GT(lines.size(), 20);
    for (const QByteArray& line : lines)
        EXPECT_LE(line.size(), rtfLineLength) << line.toStdString();
    // Visits each break that has a character on both sides. The one ending the output has none
    // after it, and indexOf() gives -1 when no break is left; both end the loop.
    for (qsizetype at = rtf.indexOf('\n'); at > 0 && at + 1 < rtf.size(); at = rtf.indexOf('\n', at + 1)) {
        const char before = rtf[at - 1];
        const char after = rtf[at + 1];
        // After a letter or digit, a break is accepted only before a backslash or a closing brace.
        // Splitting "\cf12 @" after the 1 would cut the number; splitting it after the 2 would let
        // the break end the control word and turn the space into text. The cast is needed because
        // isalnum() is undefined for negative values.
        const bool inWordOrEscape = std::isalnum(static_cast<unsigned char>(before)) && after != '\\' && after != '}';
        EXPECT_FALSE(inWordOrEscape) << "at " << at << ": " << rtf.mid(at - 20, 40).toStdString();
    }
    // Skips the header and its tables, then removes the breaks, so the body can be compared
    // without knowing where its lines were cut.
    const QByteArray body = rtf.mid(rtf.indexOf("\\viewkind4")).replace('\n', "");
    EXPECT_EQ(body.toStdString(), expectedBody.toStdString());
    // One table entry a colour: a colour listed twice or left out would change the count.
    EXPECT_EQ(rtf.count("\\red"), 300);
}

}  // namespace
}  // namespace brisolt
