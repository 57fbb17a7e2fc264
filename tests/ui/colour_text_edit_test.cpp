// The colour view's widget on its own: its colours in step with every kind of edit, undone and
// redone with the text, pasted from other programs, and painted under each character.
#include "documents/html_writer.h"
#include "documents/rtf_writer.h"
#include "ui/colour_view/colour_text_edit.h"
#include "ui/colour_view/colour_view_runs.h"
#include "ui/colour_view/colour_text_format.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace brisolt {
namespace {

constexpr QRgb red = 0xFF0000, green = 0x00C000, blue = 0x0000FF;

// The view's colours as letters, one a character of its text: R, G, B for the three colours
// above, "." for the automatic colour, "?" for any other; line breaks included.
QString colourLetters(const ColourTextEdit& view)
{
    QString letters;
    const CharacterColours& colours = view.characterColours();
    // The last word stands for the end of the text, which no character occupies.
    for (std::size_t i = 0; i + 1 < colours.size(); ++i) {
        const CharacterColours::Word word = colours.at(i);
        letters += word == CharacterColours::ofRgb(red)     ? u'R'
                   : word == CharacterColours::ofRgb(green) ? u'G'
                   : word == CharacterColours::ofRgb(blue)  ? u'B'
                   : CharacterColours::isAutomatic(word)    ? u'.'
                                                             : u'?';
    }
    return letters;
}

// How many pixels of two images of the same size differ by more than `levels` in a channel.
int pixelsApart(const QImage& painted, const QImage& expected, int levels)
{
    int apart = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = painted.pixel(x, y), b = expected.pixel(x, y);
            apart += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                               std::abs(qBlue(a) - qBlue(b))}) > levels;
        }
    return apart;
}

// Puts text in the view at its end, each character in the colour its letter names.
void insertLettered(ColourTextEdit& view, const QString& text, const QString& letters)
{
    std::vector<CharacterColours::Word> colours;
    for (const QChar letter : letters)
        colours.push_back(letter == u'R' ? CharacterColours::ofRgb(red)
                          : letter == u'G' ? CharacterColours::ofRgb(green)
                          : letter == u'B' ? CharacterColours::ofRgb(blue)
                                           : CharacterColours::automatic);
    QTextCursor cursor(view.document());
    cursor.movePosition(QTextCursor::End);
    view.insertColoured(cursor, QString(text).replace(u'\n', QChar::ParagraphSeparator), colours, QTextCharFormat());
}

void select(ColourTextEdit& view, int from, int to)
{
    QTextCursor cursor(view.document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    view.setTextCursor(cursor);
}

void type(ColourTextEdit& view, const QString& text)
{
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, &view, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

struct EditCase {
    const char* name;
    std::function<void(ColourTextEdit&)> edit;
    QString text;     // after the edit, line breaks as \n
    QString colours;  // after the edit
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

// Every edit starts from "abc", a line break and "def", coloured RRG G GBB.
class ColourTextEditFollows : public ::testing::TestWithParam<EditCase> {};

TEST_P(ColourTextEditFollows, EveryEditOfTheText)
{
    ColourTextEdit view;
    view.show();
    view.setFocus();
    insertLettered(view, QStringLiteral("abc\ndef"), QStringLiteral("RRGGGBB"));
    ASSERT_EQ(colourLetters(view), "RRGGGBB");

    GetParam().edit(view);
    EXPECT_EQ(view.toPlainText(), GetParam().text);
    EXPECT_EQ(colourLetters(view), GetParam().colours);
    EXPECT_EQ(view.characterColours().size(), std::size_t(view.document()->characterCount()));
}

INSTANTIATE_TEST_SUITE_P(
    , ColourTextEditFollows,
    ::testing::Values(
        // Typed text takes the colour of the character before it, and at the start of a line
        // that of the line's first character.
        EditCase{"TypedInsideALine", [](ColourTextEdit& v) { select(v, 2, 2), type(v, "xy"); }, "abxyc\ndef",
                 "RRRRGGGBB"},
        EditCase{"TypedAtALinesStart", [](ColourTextEdit& v) { select(v, 4, 4), type(v, "x"); }, "abc\nxdef",
                 "RRGGGGBB"},
        EditCase{"TypedAtTheStart", [](ColourTextEdit& v) { select(v, 0, 0), type(v, "x"); }, "xabc\ndef",
                 "RRRGGGBB"},
        EditCase{"TypedOnAnEmptyLineAbove",
                 [](ColourTextEdit& v) { select(v, 0, 0), QTest::keyClick(&v, Qt::Key_Return), select(v, 0, 0), type(v, "x"); },
                 "x\nabc\ndef", ".RRRGGGBB"},
        EditCase{"TypedOnAnEmptyLastLine",
                 [](ColourTextEdit& v) { select(v, 7, 7), QTest::keyClick(&v, Qt::Key_Return), type(v, "y"); },
                 "abc\ndef\ny", "RRGGGBBB."},
        EditCase{"TypedOverASelection", [](ColourTextEdit& v) { select(v, 1, 5), type(v, "x"); }, "axef", "RRBB"},
        EditCase{"LineBreakTyped", [](ColourTextEdit& v) { select(v, 1, 1), QTest::keyClick(&v, Qt::Key_Return); },
                 "a\nbc\ndef", "RRRGGGBB"},
        EditCase{"Backspace", [](ColourTextEdit& v) { select(v, 4, 4), QTest::keyClick(&v, Qt::Key_Backspace); },
                 "abcdef", "RRGGBB"},
        EditCase{"SelectionDeleted", [](ColourTextEdit& v) { select(v, 2, 5), v.deleteSelection(); }, "abef", "RRBB"},
        EditCase{"Cut", [](ColourTextEdit& v) { select(v, 0, 2), v.cut(); }, "c\ndef", "GGGBB"},
        EditCase{"Cleared", [](ColourTextEdit& v) { v.clear(); }, "", ""},
        EditCase{"ClearedAndTypedInto", [](ColourTextEdit& v) { v.clear(), type(v, "xy"); }, "xy", ".."},
        EditCase{"TextReplacedWhole", [](ColourTextEdit& v) { v.setPlainText("one\ntwo"); }, "one\ntwo", "......."},
        EditCase{"ColouredTextAddedAfterAnEdit",
                 [](ColourTextEdit& v) { select(v, 0, 1), v.deleteSelection(), insertLettered(v, "\nxy", "GBR"); },
                 "bc\ndef\nxy", "RGGGBBGBR"}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// Each edit that takes text away, undone and redone: the colours come back with the text.
TEST(ColourTextEditHistory, UndoAndRedoBringTheColoursBackWithTheText)
{
    const std::vector<std::pair<const char*, std::function<void(ColourTextEdit&)>>> edits = {
        {"deleted", [](ColourTextEdit& v) { select(v, 2, 5), v.deleteSelection(); }},
        {"cut", [](ColourTextEdit& v) { select(v, 0, 4), v.cut(); }},
        {"typed over", [](ColourTextEdit& v) { select(v, 1, 6), type(v, "x"); }},
        {"backspace", [](ColourTextEdit& v) { select(v, 4, 4), QTest::keyClick(&v, Qt::Key_Backspace); }},
        {"delete key", [](ColourTextEdit& v) { select(v, 3, 3), QTest::keyClick(&v, Qt::Key_Delete); }},
        // The plain editor's own commands, reached as other code reaches them.
        {"cut through the plain editor",
         [](ColourTextEdit& v) { select(v, 0, 4), static_cast<QPlainTextEdit&>(v).cut(); }},
        {"cut by name", [](ColourTextEdit& v) { select(v, 1, 5), QMetaObject::invokeMethod(&v, "cut"); }},
        {"pasted over through the plain editor",
         [](ColourTextEdit& v) {
             QApplication::clipboard()->setText(QStringLiteral("pq"));
             select(v, 2, 6), static_cast<QPlainTextEdit&>(v).paste();
         }},
        {"text put in place through the plain editor",
         [](ColourTextEdit& v) { select(v, 0, 3), static_cast<QPlainTextEdit&>(v).insertPlainText(QStringLiteral("z")); }},
        {"removed by a cursor on the document",
         [](ColourTextEdit& v) {
             QTextCursor cursor(v.document());
             cursor.setPosition(1);
             cursor.setPosition(5, QTextCursor::KeepAnchor);
             cursor.removeSelectedText();
         }},
    };
    for (const auto& [name, edit] : edits) {
        ColourTextEdit view;
        view.show();
        view.setFocus();
        insertLettered(view, QStringLiteral("abc\ndef"), QStringLiteral("RRGGGBB"));
        type(view, "xy");  // typed text is undone too, in its own step
        const QString text = view.toPlainText(), colours = colourLetters(view);
        edit(view);
        const QString editedText = view.toPlainText(), editedColours = colourLetters(view);
        ASSERT_NE(editedText, text) << name;

        view.undo();
        EXPECT_EQ(view.toPlainText(), text) << name;
        EXPECT_EQ(colourLetters(view), colours) << name;
        view.redo();
        EXPECT_EQ(view.toPlainText(), editedText) << name;
        EXPECT_EQ(colourLetters(view), editedColours) << name;
        view.undo();
        view.undo();
        EXPECT_EQ(view.toPlainText(), "abc\ndef") << name;
        EXPECT_EQ(colourLetters(view), "RRGGGBB") << name;
    }
}

// 400 numbered rows in a view shown with the keyboard, 300 by 200 pixels, and text on the
// clipboard to paste.
void showNumberedRows(QPlainTextEdit& view, const QString& clipboard)
{
    QString rows;
    for (int row = 0; row < 400; ++row)
        rows += QStringLiteral("row %1 of the art\n").arg(row, 3, 10, QChar(u'0'));
    view.resize(300, 200);
    view.show();
    view.setFocus();
    view.setPlainText(rows);
    QApplication::clipboard()->setText(clipboard);
}

// Undoing or redoing an edit in the middle of a long text leaves the caret where Qt's own plain
// editor leaves it after the same edit, and scrolls it into sight.
TEST(ColourTextEditHistory, UndoAndRedoLeaveTheCaretAtTheEditInSight)
{
    const std::vector<std::pair<const char*, std::function<void(QPlainTextEdit&)>>> edits = {
        {"deleted", [](QPlainTextEdit& v) { QTest::keyClick(&v, Qt::Key_Delete); }},
        {"cut", [](QPlainTextEdit& v) { QTest::keyClick(&v, Qt::Key_X, Qt::ControlModifier); }},
        {"pasted", [](QPlainTextEdit& v) { QTest::keyClick(&v, Qt::Key_V, Qt::ControlModifier); }},
        {"backspace", [](QPlainTextEdit& v) { QTest::keyClick(&v, Qt::Key_Backspace); }},
        {"typed over", [](QPlainTextEdit& v) { QTest::keyClicks(&v, "x"); }},
    };
    for (const auto& [name, edit] : edits) {
        ColourTextEdit colourView;
        QPlainTextEdit plainView;
        int positions[2][2];  // after undo and after redo, for each view
        int index = 0;
        for (QPlainTextEdit* view : {static_cast<QPlainTextEdit*>(&colourView), &plainView}) {
            showNumberedRows(*view, QStringLiteral("pasted\ntext"));
            QTextCursor at(view->document());
            at.setPosition(4000);
            at.setPosition(4010, QTextCursor::KeepAnchor);
            view->setTextCursor(at);
            edit(*view);
            view->moveCursor(QTextCursor::Start);
            QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
            positions[index][0] = view->textCursor().position();
            EXPECT_TRUE(view->viewport()->rect().contains(view->cursorRect().center())) << name << ": undone out of sight";
            view->moveCursor(QTextCursor::Start);
            QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            positions[index][1] = view->textCursor().position();
            EXPECT_TRUE(view->viewport()->rect().contains(view->cursorRect().center())) << name << ": redone out of sight";
            ++index;
        }
        EXPECT_EQ(positions[0][0], positions[1][0]) << name << ": undone";
        EXPECT_EQ(positions[0][1], positions[1][1]) << name << ": redone";
    }
}

// Edits of a selection scrolled out of sight, from a row's end into the next row, as Shift+Down
// at a row's end selects: each leaves the text as Qt's own plain editor leaves it, and scrolls to
// the caret. Qt asks for the caret's line while it edits, inside the view's edit step, where the
// joined row still had the lines of the shorter row it was: typing over the selection crashed.
TEST(ColourTextEditOutOfSight, EditsOfASelectionScrolledAway)
{
    const std::vector<std::pair<const char*, std::function<void(QPlainTextEdit&)>>> edits = {
        {"typed over", [](QPlainTextEdit& v) { QTest::keyClicks(&v, "xyz"); }},
        {"tab over", [](QPlainTextEdit& v) { QTest::keyClick(&v, Qt::Key_Tab); }},
        {"return over", [](QPlainTextEdit& v) { QTest::keyClick(&v, Qt::Key_Return); }},
        {"pasted over", [](QPlainTextEdit& v) { QTest::keyClick(&v, Qt::Key_V, Qt::ControlModifier); }},
        {"backspace", [](QPlainTextEdit& v) { QTest::keyClick(&v, Qt::Key_Backspace); }},
        {"cut", [](QPlainTextEdit& v) { QTest::keyClick(&v, Qt::Key_X, Qt::ControlModifier); }},
    };
    for (const auto& [name, edit] : edits) {
        ColourTextEdit colourView;
        QPlainTextEdit plainView;
        QString texts[2];
        int index = 0;
        for (QPlainTextEdit* view : {static_cast<QPlainTextEdit*>(&colourView), &plainView}) {
            showNumberedRows(*view, QStringLiteral("a longer pasted text"));
            const QTextBlock row = view->document()->findBlockByNumber(200);
            QTextCursor selection(view->document());
            selection.setPosition(row.position() + row.length() - 1);
            selection.setPosition(row.next().position() + 7, QTextCursor::KeepAnchor);
            view->setTextCursor(selection);
            view->verticalScrollBar()->setValue(0);
            edit(*view);
            texts[index++] = view->toPlainText();
            EXPECT_TRUE(view->viewport()->rect().contains(view->cursorRect().center())) << name;
        }
        EXPECT_EQ(texts[0], texts[1]) << name;
        EXPECT_EQ(colourView.characterColours().size(), std::size_t(colourView.document()->characterCount())) << name;
    }
}

// A row that grows while the view is hidden, as a render's last row does, is laid out when the
// view is shown: the view scrolls as far as Qt's own plain editor given the same text.
TEST(ColourTextEditLayout, ARowGrownWhileHiddenIsLaidOutWhenShown)
{
    ColourTextEdit colourView;
    QPlainTextEdit plainView;
    int widths[2];
    int index = 0;
    for (QPlainTextEdit* view : {static_cast<QPlainTextEdit*>(&colourView), &plainView}) {
        view->setLineWrapMode(QPlainTextEdit::NoWrap);
        view->resize(300, 200);
        view->show();
        view->setPlainText(QStringLiteral("short row\n"));
        QApplication::processEvents();
        view->hide();
        QTextCursor end(view->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("\n#"));  // a row nobody has seen yet
        for (int i = 0; i < 20; ++i)
            end.insertText(QString(50, u'#'));
        view->show();
        QApplication::processEvents();
        widths[index++] = view->horizontalScrollBar()->maximum();
    }
    EXPECT_GT(widths[1], 0);
    EXPECT_EQ(widths[0], widths[1]);
}

// A paste that makes the text taller or wider than the view scrolls to the caret after it, as a
// short paste does, whatever the view showed before.
TEST(ColourTextEditPaste, ScrollsToTheCaretAfterThePastedText)
{
    QString rows;
    for (int row = 0; row < 100; ++row)
        rows += QStringLiteral("pasted row %1\n").arg(row);
    struct Paste {
        const char* name;
        int at;  // where the caret stands: 0 at the start, -1 at the end
        // What goes on the clipboard; nothing where it copies from the view itself.
        std::function<QMimeData*(ColourTextEdit&)> data;
    };
    const std::vector<Paste> pastes = {
        {"100 rows at the end", -1, [&](ColourTextEdit&) {
             auto* data = new QMimeData;
             data->setText(rows);
             return data;
         }},
        {"a long line at the start", 0, [](ColourTextEdit&) {
             auto* data = new QMimeData;
             data->setText(QString(20'000, u'w'));
             return data;
         }},
        {"the view's own art at the end", -1, [](ColourTextEdit& view) {
             view.selectAll();
             view.copy();
             return nullptr;
         }},
    };
    for (const Paste& paste : pastes) {
        ColourTextEdit view;
        view.resize(300, 200);
        view.show();
        std::vector<CharacterColours::Word> colours(40 * 31, CharacterColours::ofRgb(red));
        QString art;
        for (int row = 0; row < 40; ++row)
            art += QString(30, u'@') + QChar::ParagraphSeparator;
        QTextCursor cursor(view.document());
        view.insertColoured(cursor, art, colours, QTextCharFormat());
        if (QMimeData* data = paste.data(view))
            QApplication::clipboard()->setMimeData(data);
        view.moveCursor(paste.at == 0 ? QTextCursor::End : QTextCursor::Start);
        view.moveCursor(paste.at == 0 ? QTextCursor::Start : QTextCursor::End);
        QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
        EXPECT_GT(view.textCursor().position(), paste.at == 0 ? 10'000 : 40 * 31) << paste.name;
        EXPECT_TRUE(view.viewport()->rect().contains(view.cursorRect().center())) << paste.name;
    }
}

// HTML as other programs put it on the clipboard: colours by attribute and by style, a face,
// sizes (one given twice, as word processors give it) and bold, and text with no colour, which takes the automatic colour.
TEST(ColourTextEditPaste, RichTextKeepsItsColoursAndLooksAndIsUndoneWhole)
{
    ColourTextEdit view;
    view.show();
    insertLettered(view, QStringLiteral("ab"), QStringLiteral("BB"));
    select(view, 1, 1);
    auto* data = new QMimeData;
    data->setHtml(QStringLiteral(
        "<html><body><p><font color=\"#ff0000\" face=\"DejaVu Serif\" size=\"4\" style=\"font-size:16pt\">r</font>"
        "<span style=\"color:#00c000; font-weight:bold; font-size:20pt\">gg</span></p><p>plain</p></body></html>"));
    data->setText(QStringLiteral("rgg\nplain"));
    QApplication::clipboard()->setMimeData(data);
    view.paste();

    EXPECT_EQ(view.toPlainText(), "argg\nplainb");
    EXPECT_EQ(colourLetters(view), "BRGG......B");
    QTextCursor at(view.document());
    at.setPosition(2);
    EXPECT_EQ(at.charFormat().font().family(), "DejaVu Serif");
    EXPECT_EQ(at.charFormat().font().pointSize(), 16) << "the size given in the style wins";
    at.setPosition(4);
    EXPECT_TRUE(at.charFormat().font().bold());
    EXPECT_EQ(at.charFormat().font().pointSize(), 20);

    view.undo();
    EXPECT_EQ(view.toPlainText(), "ab");
    EXPECT_EQ(colourLetters(view), "BB");
    view.redo();
    EXPECT_EQ(colourLetters(view), "BRGG......B");
}

// What the view copies pastes back into it as it was: every colour, line breaks' included, and
// every look. The HTML it copies too keeps the colours of the characters, a line break taking
// the colour of the line it starts, as renders colour it.
TEST(ColourTextEditPaste, ItsOwnCopyComesBackAsItWas)
{
    ColourTextEdit view;
    view.show();
    insertLettered(view, QStringLiteral("abc\ndef"), QStringLiteral("RRGRBBG"));
    QTextCursor bold(view.document());
    bold.setPosition(1);
    bold.setPosition(2, QTextCursor::KeepAnchor);
    QTextCharFormat weight;
    weight.setFontWeight(QFont::Bold);
    bold.mergeCharFormat(weight);
    view.selectAll();
    view.copy();
    select(view, 7, 7);
    view.paste();
    EXPECT_EQ(view.toPlainText(), "abc\ndefabc\ndef");
    EXPECT_EQ(colourLetters(view), "RRGRBBGRRGRBBG");
    QTextCursor at(view.document());
    at.setPosition(9);
    EXPECT_TRUE(at.charFormat().font().bold());
    at.setPosition(10);
    EXPECT_FALSE(at.charFormat().font().bold());

    // Saved, the pasted copy is byte for byte the art it was copied from.
    const auto rtfOf = [](const ColourTextEdit& edit, int from, int to) {
        QByteArray rtf;
        writeRtf(ColourViewRuns(*edit.document(), edit.characterColours(), edit.automaticTextColour(), from, to),
                 [&rtf](QByteArrayView chunk) { rtf.append(chunk); });
        return rtf;
    };
    EXPECT_EQ(rtfOf(view, 7, 14), rtfOf(view, 0, 7));

    auto* htmlOnly = new QMimeData;
    htmlOnly->setHtml(QApplication::clipboard()->mimeData()->html());
    QApplication::clipboard()->setMimeData(htmlOnly);
    view.clear();
    view.paste();
    EXPECT_EQ(colourLetters(view), "RRGBBBG");
}

// A copy is written into each format only when asked, from what was selected when it was made:
// what another program receives is what the view's text, walked as a save walks it, gave then,
// whatever the view holds by the time it asks.
TEST(ColourTextEditCopy, EachFormatIsTheSelectionAsCopied)
{
    ColourTextEdit view;
    view.setAutomaticTextColour(QColor(0x123456));
    const auto fill = [&view] {
        view.clear();
        // Two faces, bold, the automatic colour, a surrogate pair, a no-break space and an empty line.
        insertLettered(view, QStringLiteral("ab\u00A0c\n\ndef\U0001F600g\nhi"), QStringLiteral("RG.BR.GGBBRRGB"));
        QTextCursor look(view.document());
        look.setPosition(1);
        look.setPosition(9, QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        bold.setFontFamilies({QStringLiteral("DejaVu Serif")});
        look.mergeCharFormat(bold);
    };
    for (const auto& [from, to] : std::vector<std::pair<int, int>>{{0, 15}, {2, 7}, {1, 11}, {5, 6}}) {
        fill();
        select(view, from, to);
        const ColourViewRuns runs(*view.document(), view.characterColours(), view.automaticTextColour(), from, to);
        const QString text = view.textCursor().selection().toPlainText();
        const QByteArray html = runsToHtml(runs);
        QByteArray rtf;
        writeRtf(runs, [&rtf](QByteArrayView chunk) { rtf.append(chunk); });
        view.copy();
        // The view changes before anyone asks for the copy.
        view.selectAll();
        type(view, "z");

        const QMimeData* copied = QApplication::clipboard()->mimeData();
        EXPECT_EQ(copied->text(), text) << from << "-" << to;
        EXPECT_EQ(copied->data(QStringLiteral("text/html")), html) << from << "-" << to;
        EXPECT_EQ(copied->data(QStringLiteral("text/rtf")), rtf) << from << "-" << to;
    }
}

// The view's own format from another program is untrusted: broken, it is passed over for what
// else the data holds.
TEST(ColourTextEditPaste, ItsOwnFormatBrokenIsPassedOver)
{
    ColourTextEdit source;
    insertLettered(source, QStringLiteral("abc"), QStringLiteral("RGB"));
    source.selectAll();
    source.copy();
    const QByteArray whole = QApplication::clipboard()->mimeData()->data(QLatin1String(colourTextMimeType));
    ASSERT_FALSE(whole.isEmpty());
    for (const QByteArray& broken : {QByteArray("not ours"), whole.left(whole.size() - 3), QByteArray(whole).replace(3, 1, "\x7f")}) {
        auto* data = new QMimeData;
        data->setData(QLatin1String(colourTextMimeType), broken);
        data->setText(QStringLiteral("plain"));
        QApplication::clipboard()->setMimeData(data);
        ColourTextEdit view;
        view.paste();
        EXPECT_EQ(view.toPlainText(), "plain");
        EXPECT_EQ(colourLetters(view), ".....");
    }
}

// The view as it shows on screen: each character's glyph in the character's colour, wherever
// the line is scrolled to, and selected text in the highlighted text colour.
// Art in one colour is drawn exactly as Qt's plain editor draws the same text in that colour,
// ink outside the lines' boxes included, at the sizes art is rendered in.
TEST(ColourTextEditInk, InOneColourIsQtsPlainEditorsPixelForPixel)
{
    for (const int size : {1, 2, 9, 20}) {
        for (const char* family : {"DejaVu Sans Mono", "Liberation Serif"}) {
            QFont font(QString::fromLatin1(family));
            font.setPointSize(size);
            font.setItalic(size == 9);
            QString art;
            for (int row = 0; row < 60; ++row)
                art += QStringLiteral("@#%&Wjgyq|@#%&Wjgyq|@#%&Wjgyq|\n");
            ColourTextEdit colourView;
            QPlainTextEdit plainView;
            for (QPlainTextEdit* view : {static_cast<QPlainTextEdit*>(&colourView), &plainView}) {
                view->resize(300, 150);
                view->setLineWrapMode(QPlainTextEdit::NoWrap);
                view->setFont(font);
                view->setPlainText(art);
                view->show();
            }
            QPalette palette = plainView.palette();
            palette.setColor(QPalette::Text, QColor(0x2040a0));
            plainView.setPalette(palette);
            colourView.setAutomaticTextColour(QColor(0x2040a0));
            const QImage expected = plainView.viewport()->grab().toImage();
            const QImage painted = colourView.viewport()->grab().toImage();
            ASSERT_EQ(painted.size(), expected.size());
            // Glyphs drawn as a mask and then coloured may round a level apart from glyphs drawn
            // in their colour.
            EXPECT_EQ(pixelsApart(painted, expected, 2), 0) << family << " at " << size;
        }
    }
}

// Text whose glyphs cross their characters' cells (marks, right to left, italic tails) is drawn as
// Qt draws the same text as rich text with a format for each character, selected or not, in two
// faces, at the sizes art is rendered in, bold at the largest.
TEST(ColourTextEditInk, GlyphsAcrossCellsAreQtsRichTextPainting)
{
    struct Line {
        const char* name;
        QString text;
        bool italic;
        bool scrolled = false;  // to the middle of the line
    };
    const std::vector<Line> lines = {
        {"art", QStringLiteral("@#%&W@@##MMqq"), false},
        {"combining marks", QStringLiteral("e\u0301a\u0308o\u0323\u0302 xe\u0301"), false},
        {"right to left", QStringLiteral("\u05D0\u05D1\u05D2 \u05D3\u05D4 ab"), false},
        {"italic tails", QStringLiteral("fjfjffjf"), true},
        {"italic tails scrolled", QStringLiteral("fjfjffjf").repeated(40), true, true},
    };
    const QRgb palette[] = {0xd00000, 0x00a000, 0x0000d0, 0xa000a0, 0x008080};
    for (const Line& line : lines) {
        for (const auto& [family, size] : std::vector<std::pair<const char*, int>>{
                 {"DejaVu Serif", 1}, {"DejaVu Serif", 9}, {"Liberation Mono", 2}, {"Liberation Mono", 20}}) {
            // Art whose glyphs keep to their cells is coloured cell by cell: at 2 points a pixel
            // that two glyphs share takes one glyph's colour where rich text blends both.
            if (std::string_view(line.name) == "art" && size == 2)
                continue;
            for (const bool selected : {false, true}) {
                QFont font(QString::fromLatin1(family), size);
                font.setItalic(line.italic);
                font.setBold(size == 20);
                ColourTextEdit colourView;
                QTextEdit richView;
                std::vector<CharacterColours::Word> colours;
                QTextCursor rich(richView.document());
                for (qsizetype i = 0; i < line.text.size(); ++i) {
                    const QRgb colour = palette[i % std::size(palette)];
                    colours.push_back(CharacterColours::ofRgb(colour));
                    QTextCharFormat format;
                    format.setForeground(QColor(colour));
                    rich.insertText(line.text.mid(i, 1), format);
                }
                QTextCursor cursor(colourView.document());
                colourView.insertColoured(cursor, line.text, colours, QTextCharFormat());
                for (QAbstractScrollArea* view : {static_cast<QAbstractScrollArea*>(&colourView),
                                                  static_cast<QAbstractScrollArea*>(&richView)}) {
                    view->setFont(font);
                    view->resize(300, 80);
                    view->show();
                }
                richView.setLineWrapMode(QTextEdit::NoWrap);
                colourView.setLineWrapMode(QPlainTextEdit::NoWrap);
                // A plain-text editor keeps a right-to-left line at its left, where the rich one
                // would align it right.
                QTextBlockFormat left;
                left.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
                QTextCursor(richView.document()).mergeBlockFormat(left);
                if (selected) {
                    colourView.selectAll();
                    richView.selectAll();
                }
                // Qt shows and hides scroll bars through queued events: the views are compared
                // as a user sees them, once those have run.
                QApplication::processEvents();
                if (line.scrolled) {
                    // The same number of pixels in both: their scroll ranges differ.
                    const int middle = std::min(richView.horizontalScrollBar()->maximum(),
                                                colourView.horizontalScrollBar()->maximum()) / 2;
                    richView.horizontalScrollBar()->setValue(middle);
                    colourView.horizontalScrollBar()->setValue(middle);
                }
                const QImage expected = richView.viewport()->grab().toImage();
                const QImage painted = colourView.viewport()->grab().toImage();
                ASSERT_EQ(painted.size(), expected.size()) << line.name;
                EXPECT_EQ(pixelsApart(painted, expected, 8), 0)
                    << line.name << ", " << family << " at " << size << (selected ? ", selected" : "");
            }
        }
    }
}

class ColourTextEditPainting : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.resize(400, 200);
        view.setLineWrapMode(QPlainTextEdit::NoWrap);
        QFont font(QStringLiteral("DejaVu Sans Mono"), 20);
        view.setFont(font);
        view.show();
    }

    // The pixels of the viewport whose colour is near the given one.
    int pixelsOf(QRgb colour)
    {
        const QImage shot = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb pixel = shot.pixel(x, y);
                count += std::abs(qRed(pixel) - qRed(colour)) + std::abs(qGreen(pixel) - qGreen(colour))
                                 + std::abs(qBlue(pixel) - qBlue(colour)) < 30;
            }
        return count;
    }

    // The colour of the middle of the glyph of the character at position.
    QRgb glyphColourAt(int position)
    {
        QTextCursor cursor(view.document());
        cursor.setPosition(position);
        const QRect left = view.cursorRect(cursor);
        cursor.setPosition(position + 1);
        const QRect right = view.cursorRect(cursor);
        const QImage shot = view.viewport()->grab().toImage();
        return shot.pixel((left.x() + right.x()) / 2, left.center().y()) & 0xFFFFFF;
    }

    ColourTextEdit view;
};

TEST_F(ColourTextEditPainting, EachGlyphInItsCharactersColour)
{
    // Full blocks: their glyphs fill their places.
    insertLettered(view, QString(3, QChar(0x2588)) + u'\n' + QString(2, QChar(0x2588)), QStringLiteral("RGB.GR"));
    EXPECT_EQ(glyphColourAt(0), red);
    EXPECT_EQ(glyphColourAt(1), green);
    EXPECT_EQ(glyphColourAt(2), blue);
    EXPECT_EQ(glyphColourAt(4), green);
    EXPECT_EQ(glyphColourAt(5), red);

    // Selected, the glyphs take the highlighted text colour.
    view.selectAll();
    EXPECT_EQ(pixelsOf(red), 0);
    EXPECT_EQ(glyphColourAt(1), view.palette().color(QPalette::HighlightedText).rgb() & 0xFFFFFF);
}

TEST_F(ColourTextEditPainting, ALongLineScrolledToItsMiddle)
{
    QString letters;
    for (int i = 0; i < 3000; ++i)
        letters += i % 3 == 0 ? u'R' : i % 3 == 1 ? u'G' : u'B';
    insertLettered(view, QString(3000, QChar(0x2588)), letters);
    select(view, 1500, 1500);
    view.ensureCursorVisible();
    for (const int position : {1500, 1501, 1502})
        EXPECT_EQ(glyphColourAt(position), position % 3 == 0 ? red : position % 3 == 1 ? green : blue) << position;
}

// Characters whose glyphs do not pair off with them one to one: a combining accent, and a
// character written as a surrogate pair.
// Right-to-left letters each in their own colour, and all in the highlighted text's colour once
// selected.
TEST_F(ColourTextEditPainting, RightToLeftLettersEachInTheirColour)
{
    view.setFont(QFont(QStringLiteral("DejaVu Sans"), 28));
    insertLettered(view, QStringLiteral("\u05D0\u05D1\u05D2 \u05D3\u05D4"), QStringLiteral("RGB.RG"));
    EXPECT_GT(pixelsOf(red), 20);
    EXPECT_GT(pixelsOf(green), 20);
    EXPECT_GT(pixelsOf(blue), 20);
    view.selectAll();
    EXPECT_EQ(pixelsOf(red) + pixelsOf(green) + pixelsOf(blue), 0);
}

// A line too long to be laid out again whole, of letters whose marks make glyphs and
// characters pair off no longer: the stretch in sight is, and each letter shows in its colour.
TEST_F(ColourTextEditPainting, ALongLineOfMarkedLettersScrolledToItsMiddle)
{
    QString text, letters;
    for (int i = 0; i < 15'000; ++i) {
        text += QStringLiteral("\u2588\u0301");
        const QChar letter = i % 3 == 0 ? u'R' : i % 3 == 1 ? u'G' : u'B';
        letters += QString(2, letter);
    }
    insertLettered(view, text, letters);
    select(view, 15'000, 15'000);
    view.ensureCursorVisible();
    const QImage shot = view.viewport()->grab().toImage();
    for (const int letter : {7'500, 7'501, 7'502}) {
        QTextCursor cursor(view.document());
        cursor.setPosition(2 * letter);
        const QRect left = view.cursorRect(cursor);
        cursor.setPosition(2 * letter + 2);
        const QRect right = view.cursorRect(cursor);
        EXPECT_EQ(shot.pixel((left.x() + right.x()) / 2, left.center().y()) & 0xFFFFFF,
                  letter % 3 == 0 ? red : letter % 3 == 1 ? green : blue)
            << letter;
    }
}

// The same with right-to-left letters, whose glyphs run the other way from their characters.
TEST_F(ColourTextEditPainting, ALongLineRightToLeftScrolledToItsMiddle)
{
    view.setFont(QFont(QStringLiteral("DejaVu Sans"), 28));
    QString text, letters;
    for (int i = 0; i < 30'000; ++i) {
        text += QChar(0x05D0 + i % 20);
        letters += i % 3 == 0 ? u'R' : i % 3 == 1 ? u'G' : u'B';
    }
    insertLettered(view, text, letters);
    select(view, 15'000, 15'000);
    view.ensureCursorVisible();
    EXPECT_GT(pixelsOf(red), 20);
    EXPECT_GT(pixelsOf(green), 20);
    EXPECT_GT(pixelsOf(blue), 20);
}

TEST_F(ColourTextEditPainting, CharactersThatAreNotOneGlyphEach)
{
    insertLettered(view, QStringLiteral("\u2588e\u0301\u2588") + QString::fromUcs4(U"\U0001D400") + QChar(0x2588),
                   QStringLiteral("RGGBGGR"));
    EXPECT_EQ(glyphColourAt(0), red);
    EXPECT_EQ(glyphColourAt(3), blue);
    EXPECT_EQ(glyphColourAt(6), red);
    EXPECT_GT(pixelsOf(green), 0);
}

}  // namespace
}  // namespace brisolt

namespace brisolt {
namespace {

// What assistive technology reads: the text line by line, and each character's look and colour
// among its attributes, over the stretch that shares them.
TEST(ColourTextEditAccessibility, EachCharactersColourAndLookAreItsAttributes)
{
    ColourTextEdit view;
    QFont font(QStringLiteral("DejaVu Serif"), 14);
    font.setBold(true);
    view.setFont(font);
    view.show();
    QTextCharFormat look;
    look.setFont(font, QTextCharFormat::FontPropertiesAll);
    QTextCursor end(view.document());
    const std::vector<CharacterColours::Word> colours = {CharacterColours::ofRgb(red), CharacterColours::ofRgb(red),
                                                         CharacterColours::ofRgb(0x102030), CharacterColours::automatic,
                                                         CharacterColours::ofRgb(blue)};
    view.insertColoured(end, QStringLiteral("ab%\u2029c").replace(u'%', u'x'), colours, look);

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 5);
    int start = -1, stop = -1;
    EXPECT_EQ(text->textAtOffset(1, QAccessible::LineBoundary, &start, &stop), "abx");

    const QString first = text->attributes(1, &start, &stop);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(stop, 2);
    for (const char* expected : {"color:rgb(255,0,0);", "font-family:\"DejaVu Serif\";", "font-size:14pt;", "font-weight:bold;"})
        EXPECT_TRUE(first.contains(QLatin1String(expected))) << expected << " in " << first.toStdString();
    EXPECT_TRUE(text->attributes(2, &start, &stop).contains(QLatin1String("color:rgb(16,32,48);")));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(stop, 3);
    EXPECT_TRUE(text->attributes(4, &start, &stop).contains(QLatin1String("color:rgb(0,0,255);")));

    // An edit through the interface is undone with its colours.
    accessible->editableTextInterface()->deleteText(0, 3);
    EXPECT_EQ(view.toPlainText(), "\nc");
    view.undo();
    EXPECT_EQ(colourLetters(view), "RR?.B");
}

}  // namespace
}  // namespace brisolt

namespace brisolt {
namespace {

// Text dragged elsewhere in the view takes its colours along, forwards and backwards, and the
// move is undone whole; the stretch between keeps its own.
TEST(ColourTextEditMove, SelectedTextMovesWithItsColoursAndIsUndoneWhole)
{
    struct Move {
        int from, to, position;
        const char* text;
        const char* colours;
    };
    for (const Move& move : {Move{0, 2, 6, "c\ndeabf", "GGGBRRB"}, Move{4, 6, 1, "adebc\nf", "RGBRGGB"}}) {
        ColourTextEdit view;
        view.show();
        insertLettered(view, QStringLiteral("abc\ndef"), QStringLiteral("RRGGGBB"));
        select(view, move.from, move.to);
        view.moveSelection(move.position);
        EXPECT_EQ(view.toPlainText(), move.text) << move.text;
        EXPECT_EQ(colourLetters(view), move.colours) << move.text;
        EXPECT_EQ(view.textCursor().selectedText().size(), move.to - move.from) << "the moved text stays selected";
        view.undo();
        EXPECT_EQ(view.toPlainText(), "abc\ndef");
        EXPECT_EQ(colourLetters(view), "RRGGGBB");
    }
}

}  // namespace
}  // namespace brisolt
