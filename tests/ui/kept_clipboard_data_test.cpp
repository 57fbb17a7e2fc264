// The clipboard data kept in tests/data/paste: what browsers, word processors and the view itself
// copy, and what the paste fuzzer found. Each pastes into a colour view, and is undone, leaving a
// colour for every character; the view's own format is read unbroken where it was written whole.
#include "ui/colour_view/colour_text_edit.h"
#include "ui/colour_view/colour_text_format.h"
#include "ui/colour_view/html_nesting.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMimeData>

#include <gtest/gtest.h>

namespace brisolt {
namespace {

TEST(KeptClipboardData, EachPastesWithAColourForEveryCharacter)
{
    const QDir folder(QStringLiteral(BRISOLT_TEST_DATA "/paste"));
    const QFileInfoList files = folder.entryInfoList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo& info : files) {
        SCOPED_TRACE(info.fileName().toStdString());
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        auto* data = new QMimeData;
        const bool ownFormat = info.suffix() == u"colour-text";
        if (ownFormat) {
            // A fuzzer's find is named for the fault it caught; the other files were written whole.
            if (!info.baseName().startsWith(u"crash-")) {
                EXPECT_TRUE(colourTextOf(bytes));
            }
            data->setData(QLatin1String(colourTextMimeType), bytes);
        } else {
            const QString html = QString::fromUtf8(bytes);
            // Pages as browsers and word processors write them reach Qt's reader as they are.
            if (!info.baseName().startsWith(u"crash-")) {
                EXPECT_EQ(htmlWithinNesting(html), html);
            }
            data->setHtml(html);
        }
        data->setText(QStringLiteral("plain"));
        QApplication::clipboard()->setMimeData(data);

        ColourTextEdit view;
        view.setPlainText(QStringLiteral("ab\ncd"));
        view.moveCursor(QTextCursor::NextCharacter);
        view.paste();
        EXPECT_EQ(view.characterColours().size(), std::size_t(view.document()->characterCount()));
        view.undo();
        EXPECT_EQ(view.toPlainText(), QStringLiteral("ab\ncd"));
        EXPECT_EQ(view.characterColours().size(), std::size_t(view.document()->characterCount()));
    }
}

}  // namespace
}  // namespace brisolt
