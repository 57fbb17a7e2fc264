// Rich text as LibreOffice gives it to other programs: coloured art saved from the colour view
// as OpenDocument, opened by LibreOffice (Debian's libreoffice-writer-nogui) and written out as
// the HTML its clipboard carries, then pasted into a colour view, comes back with every line and
// every character's colour, face, size and weight. Slow: it starts LibreOffice.
#include "documents/odt_writer.h"
#include "tests/support/libreoffice.h"
#include "ui/colour_view/colour_text_edit.h"
#include "ui/colour_view/colour_view_runs.h"
#include "ui/colour_view/html_nesting.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <cstdint>

namespace brisolt {
namespace {

TEST(PastedFromLibreOffice, ArtComesBackWithEveryCharactersColourAndLook)
{
    // Art of 24 x 6 characters, nearly each in a colour of its own, in a bold serif face of 16
    // points (LibreOffice writes a size both as an HTML size and in points).
    constexpr int width = 24, height = 6;
    QFont face(QStringLiteral("DejaVu Serif"), 16, QFont::Bold);
    ColourTextEdit source;
    source.setFont(face);
    QString text;
    std::vector<CharacterColours::Word> colours;
    for (int y = 0; y < height; ++y) {
        if (y > 0) {
            text += QChar::ParagraphSeparator;
            colours.push_back(CharacterColours::ofRgb(0x000000));
        }
        for (int x = 0; x < width; ++x) {
            text += QChar(u'A' + (x + y) % 26);
            const std::uint32_t mixed = (std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u) * 2654435761u;
            colours.push_back(CharacterColours::ofRgb((mixed >> 8) & 0xFFFFFF));
        }
    }
    QTextCharFormat look;
    look.setFont(face, QTextCharFormat::FontPropertiesAll);
    QTextCursor end(source.document());
    source.insertColoured(end, text, colours, look);

    QTemporaryDir folder;
    const QString odt = folder.filePath(QStringLiteral("art.odt"));
    QFile file(odt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    writeOdt(ColourViewRuns(*source.document(), source.characterColours(), std::nullopt),
             [&file](QByteArrayView piece) { file.write(piece.data(), piece.size()); }, "cannot build");
    file.close();

    auto* copied = new QMimeData;
    copied->setHtml(testing::htmlByLibreOffice(odt, folder));
    ASSERT_FALSE(copied->html().isEmpty());
    // Within the depth of elements pasted HTML is held to, it reaches Qt's reader as it is.
    EXPECT_EQ(htmlWithinNesting(copied->html()), copied->html());
    QApplication::clipboard()->setMimeData(copied);
    ColourTextEdit pasted;
    pasted.paste();

    ASSERT_EQ(pasted.toPlainText(), source.toPlainText());
    for (int position = 0; position < source.document()->characterCount() - 1; ++position) {
        if (source.toPlainText().at(position) == u'\n')
            continue;
        ASSERT_EQ(pasted.characterColours().at(std::size_t(position)), colours[std::size_t(position)])
            << "character " << position;
        QTextCursor at(pasted.document());
        at.setPosition(position + 1);
        ASSERT_EQ(at.charFormat().font().family(), "DejaVu Serif") << "character " << position;
        ASSERT_TRUE(at.charFormat().font().bold()) << "character " << position;
        ASSERT_EQ(at.charFormat().font().pointSize(), 16) << "character " << position;
    }
}

}  // namespace
}  // namespace brisolt
