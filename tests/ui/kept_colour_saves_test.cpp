// The colour view's saves and copies against bytes kept in tests/data/rtf: art of mixed looks
// (renders at two sizes, a face and colour from the font dialog, typing, deletions). The saves
// were written by the window when its view still kept a character format for each colour, and
// the view must go on writing exactly these bytes for the same content. The copies are the same
// documents cut to the selection: text typed in the view's own font is copied in that font.
#include "tests/ui/window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace brisolt {
namespace {

using testing::WindowTest;

const QString kept = QStringLiteral(BRISOLT_TEST_DATA "/rtf");

QImage fourColours()
{
    QImage picture(4, 3, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(200, 10, 10), qRgb(10, 200, 10), qRgb(10, 10, 200), qRgb(250, 250, 250)};
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, colours[(x + y) % 4]);
    return picture;
}

void select(MainWindow& form, int from, int to)
{
    QTextCursor cursor(form.colourTab.view->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    form.colourTab.view->setTextCursor(cursor);
}

void typeAt(MainWindow& form, int position, const QString& text)
{
    select(form, position, position);
    form.colourTab.view->setFocus();
    // Typed as a keyboard types them, Cyrillic and symbols included.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, form.colourTab.view, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

void typeAtEnd(MainWindow& form, const QString& text)
{
    typeAt(form, form.colourTab.view->document()->characterCount() - 1, text);
}

struct MixedLooks {
    const char* name;  // also the kept files' name: window-<name>.rtf, .odt and -copied.rtf
    std::function<void(MainWindow&, testing::FakeDialogs&)> make;
    // The selection whose copy is kept.
    int copiedFrom;
    int copiedTo;
};

void PrintTo(const MixedLooks& c, std::ostream* os)
{
    *os << c.name;
}

class KeptColourSaves : public WindowTest, public ::testing::WithParamInterface<MixedLooks> {
protected:
    QByteArray saved(int fileType)
    {
        const QString path = folder.filePath(QStringLiteral("art.doc"));
        QFile::remove(path);
        dialogs.saveChoices = {SaveChoice(path, fileType)};
        form->colourTab.saveText->click();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<not saved>");
    }

    // Compares with the kept file; a differing file is left in the temporary folder for a look.
    void expectKept(const QByteArray& actual, const QString& name)
    {
        QFile file(kept + u'/' + name);
        const QByteArray expected = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (!expected.isEmpty() && actual == expected)
            return;
        const QString differing = QDir::temp().filePath(QStringLiteral("brisolt-differing-") + name);
        QFile out(differing);
        if (out.open(QIODevice::WriteOnly))
            out.write(actual);
        ADD_FAILURE() << name.toStdString() << " differs (" << actual.size() << " bytes against " << expected.size()
                      << "); written to " << differing.toStdString();
    }

    QTemporaryDir folder;
};

TEST_P(KeptColourSaves, ByteForByte)
{
    const MixedLooks& c = GetParam();
    c.make(*form, dialogs);
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    const QString name = QStringLiteral("window-") + QString::fromLatin1(c.name);
    expectKept(saved(1), name + QStringLiteral(".rtf"));
    expectKept(saved(2), name + QStringLiteral(".odt"));

    select(*form, c.copiedFrom, c.copiedTo);
    form->colourTab.viewMenu.copy->trigger();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    expectKept(copied->data(QStringLiteral("text/rtf")), name + QStringLiteral("-copied.rtf"));
}

INSTANTIATE_TEST_SUITE_P(
    , KeptColourSaves,
    ::testing::Values(
        // The sample at size 1, then at size 9 with two characters a pixel, then Cyrillic at 20.
        MixedLooks{"two-sizes",
                   [](MainWindow& form, testing::FakeDialogs&) {
                       form.colourTab.render->click();
                       form.colourTab.fontSize->setEditText(QStringLiteral("9"));
                       form.colourTab.doubleWidth->setChecked(true);
                       form.colourTab.picture->setBitmap(fourColours());
                       form.colourTab.render->click();
                       form.colourTab.fontSize->setEditText(QStringLiteral("20"));
                       form.colourTab.doubleWidth->setChecked(false);
                       form.colourTab.artCharacter->setText(QStringLiteral("Ж"));
                       form.colourTab.render->click();
                   },
                   3040, 3090},
        // A face and colour from the font dialog, typed into the empty view; a render at size 3;
        // text typed in the middle of the art and after it; a piece deleted.
        MixedLooks{"font-choice-and-typing",
                   [](MainWindow& form, testing::FakeDialogs& dialogs) {
                       QFont chosen(QStringLiteral("DejaVu Serif"), 14);
                       chosen.setItalic(true);
                       chosen.setUnderline(true);
                       dialogs.fontChoices = {FontChoice{chosen, Qt::darkGreen}};
                       form.colourTab.chooseFont->click();
                       typeAtEnd(form, QStringLiteral("hi {Ж}\\"));
                       form.colourTab.picture->setBitmap(fourColours());
                       form.colourTab.fontSize->setEditText(QStringLiteral("3"));
                       form.colourTab.render->click();
                       typeAt(form, 12, QStringLiteral("in"));
                       typeAtEnd(form, QStringLiteral("end"));
                       select(form, 3, 6);
                       form.colourTab.viewMenu.deleteText->trigger();
                   },
                   2, 20},
        // The automatic colour with a bold, struck-out face; typed text before a render and at
        // the start of a row.
        MixedLooks{"automatic-colour",
                   [](MainWindow& form, testing::FakeDialogs& dialogs) {
                       QFont chosen(QStringLiteral("DejaVu Sans"), 11);
                       chosen.setBold(true);
                       chosen.setStrikeOut(true);
                       dialogs.fontChoices = {FontChoice{chosen, QColor()}};
                       form.colourTab.chooseFont->click();
                       typeAtEnd(form, QStringLiteral("plain"));
                       form.colourTab.picture->setBitmap(fourColours());
                       form.colourTab.render->click();
                       typeAt(form, 6, QStringLiteral("row"));
                   },
                   0, 14}),
    [](const ::testing::TestParamInfo<MixedLooks>& info) {
        return QString::fromLatin1(info.param.name).replace(u'-', u'_').toStdString();
    });

}  // namespace
}  // namespace brisolt
