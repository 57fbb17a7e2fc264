/*
 * Drives the colour tab through its buttons, menu actions and key presses, then checks what
 * reaches the view, the clipboard, the dialogs and a saved file. The window tests work on the
 * fixture's form and its scripted dialogs: a test queues the answers before the click that asks
 * for them and afterwards reads what the dialog was opened on. The clipboard belongs to the whole
 * application, so a test that expects its text to survive puts that text there first. The last
 * test leaves the fixture aside and runs Qt's own font dialog, which blocks, so its answers are
 * set on a timer before the call.
 */
#include "tests/ui/window_fixture.h"

#include "ui/text_colour_box.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace brisolt {
namespace {

using testing::WindowTest;

// Reads the colour stored in the document's character format, not the one painted. Text that names
// no colour has an empty brush here, which reads as black whatever the palette says. The position
// counts from 0 and must name an existing character, because setPosition refuses a place past the
// end.
QColor colourAt(const QTextEdit& view, int position)
{
    QTextCursor cursor(view.document());
    cursor.setPosition(position + 1);  // the format of the character before the cursor
    return cursor.charFormat().foreground().color();
}

TEST_F(WindowTest, ColourViewMenuHasItsSevenItemsInOrderAllEnabled)
{
    // actions() gives the entries in display order, so the two lists below fix both place and
    // caption. The entry with the empty caption counts among the seven.
    const QList<QAction*> items = form->colourTab.viewMenu.menu->actions();
    QStringList names, captions;
    for (QAction* item : items) {
        names << item->objectName();
        captions << item->text();
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
        EXPECT_TRUE(item->isVisible());
        EXPECT_FALSE(item->isCheckable());
        EXPECT_TRUE(item->shortcut().isEmpty());
    }
    EXPECT_EQ(names, QStringList({"N3", "N1", "N2", "N6", "N7", "N4", "N5"}));
    EXPECT_EQ(captions, QStringList({"Вырезать", "Копировать", "Вставить", "Удалить", "", "Выделить всё", "Очистить"}));
    const ColourViewMenu& menu = form->colourTab.viewMenu;
    EXPECT_TRUE(menu.separator->isSeparator());
    // A null icon yields an empty pixmap and QIcon does not enlarge a smaller image, so an equal
    // size shows that the icon really holds a picture of at least 16 by 16.
    for (QAction* withIcon : {menu.cut, menu.copy, menu.paste, menu.deleteText})
        EXPECT_EQ(withIcon->icon().pixmap(16, 16).size(), QSize(16, 16)) << withIcon->objectName().toStdString();
    EXPECT_TRUE(menu.selectAll->icon().isNull());
    EXPECT_TRUE(menu.clear->icon().isNull());

    // A right-click in the view, with nothing selected, opens it.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10),
                            form->colourTab.view->viewport()->mapToGlobal(QPoint(10, 10)));
    // The event goes to the viewport, where a scroll area receives its mouse input. sendEvent
    // returns only when the event has been handled, so the menu has to be shown without an event
    // loop of its own: one that waited for a choice would hold the test here.
    QApplication::sendEvent(form->colourTab.view->viewport(), &click);
    EXPECT_TRUE(form->colourTab.viewMenu.menu->isVisible());
    form->colourTab.viewMenu.menu->hide();
}

TEST_F(WindowTest, CopiedArtPastesIntoAnotherRichViewWithItsColours)
{
    form->colourTab.render->click();
    form->colourTab.viewMenu.selectAll->trigger();
    form->colourTab.viewMenu.copy->trigger();
    const QMimeData* offered = QApplication::clipboard()->mimeData();
    ASSERT_NE(offered, nullptr);
    EXPECT_TRUE(offered->hasText());
    EXPECT_TRUE(offered->hasHtml());
    EXPECT_TRUE(offered->data(QStringLiteral("text/rtf")).startsWith("{\\rtf1"));

    // A plain QTextEdit takes rich text from the HTML on offer and does not read RTF, so the
    // colours compared below test the HTML, while the RTF is checked only by its opening bytes.
    QTextEdit elsewhere;
    elsewhere.paste();
    // toPlainText turns paragraph and line separators alike into newlines, so this compares the
    // characters and line breaks but not which kind of break arrived.
    EXPECT_EQ(elsewhere.toPlainText(), form->colourTab.view->toPlainText());
    for (int position : {1, 30, 61, 500, 3049})
        EXPECT_EQ(colourAt(elsewhere, position), form->colourTab.view->shownColourAt(position)) << position;
}

TEST_F(WindowTest, DeleteLeavesTheClipboardAloneAndCutFillsIt)
{
    form->colourTab.view->setPlainText(QStringLiteral("abcdef"));
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    // The first position sets the anchor and the second drags the selection to `to`, which is not
    // included: (0, 2) on "abcdef" selects "ab". Equal arguments leave a bare caret.
    const auto select = [&](int from, int to) {
        QTextCursor cursor(form->colourTab.view->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        form->colourTab.view->setTextCursor(cursor);
    };
    select(0, 2);
    form->colourTab.viewMenu.deleteText->trigger();
    EXPECT_EQ(form->colourTab.view->toPlainText(), "cdef");
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");

    // Positions count in the text that is left: "cdef" after the deletion, so the same range now
    // takes "cd".
    select(0, 2);
    form->colourTab.viewMenu.cut->trigger();
    EXPECT_EQ(form->colourTab.view->toPlainText(), "ef");
    EXPECT_EQ(QApplication::clipboard()->text(), "cd");

    // With nothing selected, cut, copy and delete change nothing.
    select(1, 1);
    // The caret stands between "e" and "f", so a delete that fell back to a single character would
    // show in the text, and a copy of the empty selection would show as the loss of "cd".
    const ColourViewMenu& menu = form->colourTab.viewMenu;
    for (QAction* item : {menu.cut, menu.copy, menu.deleteText})
        item->trigger();
    EXPECT_EQ(form->colourTab.view->toPlainText(), "ef");
    EXPECT_EQ(QApplication::clipboard()->text(), "cd");
}

TEST_F(WindowTest, MenuClearAndClearButtonBothEmptyTheView)
{
    // The two lambdas have different types, and the list needs one common type, hence
    // std::function.
    for (const auto& clear : {std::function<void()>([&] { form->colourTab.viewMenu.clear->trigger(); }),
                              std::function<void()>([&] { form->colourTab.clearText->click(); })}) {
        // Rendered anew on each pass, since the pass before has emptied the view; the assertion
        // after it keeps the final check from passing on a view that was empty all along.
        form->colourTab.render->click();
        ASSERT_FALSE(form->colourTab.view->document()->isEmpty());
        clear();
        EXPECT_TRUE(form->colourTab.view->document()->isEmpty());
    }
}

TEST_F(WindowTest, FontDialogOpensOnItsLastConfirmedFontAndSetsViewAndField)
{
    QFont chosen(QStringLiteral("DejaVu Serif"), 14);
    chosen.setItalic(true);
    // The answers are used in click order: the first confirms a font and colour, the empty one
    // cancels. The second showing must therefore open on the first answer.
    dialogs.fontChoices = {FontChoice{chosen, Qt::darkGreen}, std::nullopt};
    form->colourTab.chooseFont->click();
    form->colourTab.chooseFont->click();  // cancelled: nothing changes

    ASSERT_EQ(dialogs.fontShowings.size(), 2u);
    EXPECT_EQ(dialogs.fontShowings[0].font.family(), "MS Sans Serif");
    EXPECT_EQ(dialogs.fontShowings[0].font.pointSize(), 8);
    EXPECT_FALSE(dialogs.fontShowings[0].font.bold());
    EXPECT_FALSE(dialogs.fontShowings[0].font.italic());
    EXPECT_FALSE(dialogs.fontShowings[0].colour.isValid());  // the window-text colour
    EXPECT_EQ(dialogs.fontShowings[1].font, chosen);
    EXPECT_EQ(dialogs.fontShowings[1].colour, QColor(Qt::darkGreen));
    for (QWidget* given : std::initializer_list<QWidget*>{form->colourTab.view, form->colourTab.artCharacter}) {
        EXPECT_EQ(given->font().family(), "DejaVu Serif");
        EXPECT_EQ(given->font().pointSize(), 14);
        EXPECT_TRUE(given->font().italic());
        EXPECT_FALSE(given->font().bold());  // the view's bold is not kept: the whole font is given
    }

    // The next colour render keeps the face and style and sets only the size.
    form->colourTab.fontSize->setEditText(QStringLiteral("3"));
    form->colourTab.render->click();
    EXPECT_EQ(form->colourTab.view->font().family(), "DejaVu Serif");
    EXPECT_TRUE(form->colourTab.view->font().italic());
    EXPECT_EQ(form->colourTab.view->font().pointSize(), 3);
}

// The dialog's colour is the colour of text that names none: typed into the emptied view it
// shows in that colour, and a saved file carries it; the automatic colour gives the desktop's back.
TEST_F(WindowTest, FontDialogColourColoursUnformattedTextOnScreenAndInTheSavedFile)
{
    // This overload gives the palette for the widget's class, not the widget's own, so it stays
    // the desktop's colour whatever the dialog sets on the field.
    const QColor windowText = QApplication::palette(form->colourTab.artCharacter).color(QPalette::Text);
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("typed.doc"));
    dialogs.fontChoices = {FontChoice{QFont(QStringLiteral("DejaVu Sans"), 10), QColor(0x80, 0, 0x80)},
                           FontChoice{QFont(QStringLiteral("DejaVu Sans"), 10), QColor()}};
    dialogs.saveChoices = {saved};

    form->colourTab.chooseFont->click();
    for (QWidget* given : std::initializer_list<QWidget*>{form->colourTab.view, form->colourTab.artCharacter})
        EXPECT_EQ(given->palette().color(QPalette::Text), QColor(0x80, 0, 0x80));
    form->colourTab.view->setFocus();
    QTest::keyClicks(form->colourTab.view, QStringLiteral("hi"));
    form->colourTab.saveText->click();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    // An RTF colour table begins with an empty entry 0, the automatic colour, so the chosen one is
    // entry 1 and the text refers to it as \cf1. Its components are written in decimal: 0x80
    // becomes 128.
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red128\\green0\\blue128;}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\cf1 hi")) << rtf.toStdString();

    // The second queued answer carries an invalid QColor, which stands for the automatic colour
    // and must clear the earlier choice instead of being applied as a colour.
    form->colourTab.chooseFont->click();
    for (QWidget* given : std::initializer_list<QWidget*>{form->colourTab.view, form->colourTab.artCharacter})
        EXPECT_EQ(given->palette().color(QPalette::Text), windowText);
    EXPECT_FALSE(form->colourTab.view->automaticTextColour());
}

// Qt's own font dialog, as the window shows it: the colour list sits with strike-out and
// underline in the effects box, opens on the colour last confirmed, and comes back with the font.
TEST(QtFontDialog, OffersTheColourInItsEffectsAndReturnsIt)
{
    QtDialogs dialogs;
    QFont initial(QStringLiteral("DejaVu Sans"), 12);
    // Queued before chooseFont, which does not return while the dialog is open; the dialog's own
    // event loop then runs this, when it is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* colours = dialog->findChild<TextColourBox*>();
        ASSERT_NE(colours, nullptr);
        EXPECT_EQ(colours->parentWidget()->findChildren<QCheckBox*>().size(), 2);  // strike-out, underline
        // Blue is #0000ff, already among the standard colours, so opening on it adds no entry and
        // the count stays 17.
        EXPECT_EQ(colours->colour(), QColor(Qt::blue));
        EXPECT_EQ(colours->count(), 17);  // automatic and the sixteen standard colours
        const auto* label = colours->parentWidget()->findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->buddy(), colours);
        EXPECT_EQ(label->text(), "&Цвет:");
        EXPECT_EQ(colours->itemText(0), "Автоматический");
        QStringList standard;
        // Starts at 1 to pass over the automatic entry. QColor::name() writes lower-case #rrggbb,
        // so the expected texts do too.
        for (int i = 1; i < colours->count(); ++i)
            standard << colours->itemText(i) + u' ' + colours->itemData(i).value<QColor>().name();
        EXPECT_EQ(standard, QStringList({"Чёрный #000000", "Бордовый #800000", "Зелёный #008000", "Оливковый #808000",
                                         "Тёмно-синий #000080", "Фиолетовый #800080", "Сине-зелёный #008080",
                                         "Серый #808080", "Серебристый #c0c0c0", "Красный #ff0000",
                                         "Ярко-зелёный #00ff00", "Жёлтый #ffff00", "Синий #0000ff", "Фуксия #ff00ff",
                                         "Морская волна #00ffff", "Белый #ffffff"}));
        colours->setColour(QColor(0x12, 0x34, 0x56));  // one of its own joins the list
        dialog->accept();
    });
    const std::optional<FontChoice> chosen = dialogs.chooseFont(nullptr, FontChoice{initial, Qt::blue});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->font.family(), "DejaVu Sans");
    EXPECT_EQ(chosen->font.pointSize(), 12);
    EXPECT_EQ(chosen->colour, QColor(0x12, 0x34, 0x56));

    // Closing a dialog rejects it, and a rejected dialog must give no choice, not the initial font
    // back.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(dialogs.chooseFont(nullptr, FontChoice{initial, {}}));
}

}  // namespace
}  // namespace brisolt
