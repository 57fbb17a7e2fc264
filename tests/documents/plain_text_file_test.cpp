// The plain view's file: its bytes from the whole text's encodings, and the same bytes streamed
// from a document walked as runs, as the window saves it.
#include "documents/plain_text_file.h"

#include "documents/document_runs.h"
#include "documents/plain_text_of_runs.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace brisolt {
namespace {

struct PlainText {
    const char* name;
    // UTF-16 units rather than a QString literal, which lets a case hold a surrogate without its
    // partner.
    const char16_t* text;
    QByteArray bytes;
};
void PrintTo(const PlainText& t, std::ostream* out) { *out << t.name; }

class PlainTextFile : public ::testing::TestWithParam<PlainText> {};

// The file of a whole text, from its encodings as the converter puts its files together.
QByteArray plainTextFileBytes(const QString& text)
{
    PlainTextEncodings whole = plainTextEncodings(text);
    // The code page bytes are there only when the whole text fits it, and they take no mark.
    // Otherwise the file is the UTF-8 form behind its byte order mark.
    if (whole.windows1251)
        return *whole.windows1251;
    return utf8ByteOrderMark + whole.utf8;
}

// Passes the text through a document and gathers the chunks in order, counting them as they come.
QByteArray streamedFromADocument(const QString& text)
{
    QTextDocument document;
    document.setPlainText(text);
    QByteArray bytes;
    int chunks = 0;
    writePlainText(DocumentRuns(document), [&](QByteArrayView chunk) {
        bytes += chunk;
        ++chunks;
    });
    // One chunk for each full 64 KiB and two more: 720006 bytes may come in at most 10 + 2 = 12.
    EXPECT_LE(chunks, bytes.size() / (64 * 1024) + 2) << "chunks, not a write a character";
    return bytes;
}

TEST_P(PlainTextFile, HasTheseBytes)
{
    EXPECT_EQ(plainTextFileBytes(QString::fromUtf16(GetParam().text)), GetParam().bytes);
}

TEST_P(PlainTextFile, StreamedFromADocumentHasTheSameBytes)
{
    EXPECT_EQ(streamedFromADocument(QString::fromUtf16(GetParam().text)), GetParam().bytes);
}

// Each repeat has 8 characters, so art has 240001 and three of them 720003. In the code page that
// is a byte a character and one more for each of the three line breaks, 720006 in all, enough for
// many chunks.
TEST(PlainTextFile, ALongTextStreamedInChunksHasTheBytesOfTheWholeText)
{
    const QString art = QStringLiteral("Жж..@@  ").repeated(30000) + u'\n';
    const QString inCodePage = art.repeated(3);
    EXPECT_EQ(streamedFromADocument(inCodePage), plainTextFileBytes(inCodePage));
    // The one character outside the code page comes last, yet it changes the first bytes of the
    // file to the mark. The encoding therefore has to be settled before any chunk is handed on.
    const QString withEmoji = inCodePage + QStringLiteral("😀");
    EXPECT_EQ(streamedFromADocument(withEmoji), plainTextFileBytes(withEmoji));
}

// Some literals are split in two because a hex escape takes in every hex digit after it: "\xDE00"
// followed directly by "c" would be read as one longer number.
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
    PlainText{"EmojiOutsideTheCodePage", u"@😀\n", "\xEF\xBB\xBF@\xF0\x9F\x98\x80\r\n"},
    PlainText{"UnpairedSurrogatesAsQtWritesThem", u"a\xD83D\nb\xDE00" u"c\xD83D", "\xEF\xBB\xBF" "a?\r\nb?c?"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brisolt
