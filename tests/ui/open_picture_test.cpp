/*
 * Opens pictures in a test window through the dialog command, a drop or a direct call, then checks
 * what the window shows for it. Test files are made in a temporary folder, and a dialog answer is
 * queued before the button is clicked. The outcome is read from the picture holder's size and
 * pixels, from status panel 0, which only the colour tab writes, and from the errors the fake
 * dialogs collect. A refused or failed opening must leave the holder as it was. The extension rule
 * and the preview widget are tested last, without the window.
 */
#include "pictures/picture_file.h"
#include "tests/ui/window_fixture.h"
#include "ui/picture_preview.h"

#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrl>

namespace brisolt {
namespace {

using testing::filled;
using testing::WindowTest;

// The test framework builds a new fixture for each test, so window, dialogs and folder start fresh
// and no file name or error carries over.
class OpenPicture : public WindowTest {
protected:
    QString file(const QString& name) const { return folder.filePath(name); }
    // The format is given explicitly, so the name's extension has no say in what is written. A
    // failed save is only recorded, since a fatal assertion cannot be used in a function that
    // returns a value.
    QString bitmapFile(const QString& name, int width, int height, QColor colour = Qt::black) const
    {
        EXPECT_TRUE(filled(width, height, colour).save(file(name), "BMP"));
        return file(name);
    }
    // The file is closed when this returns, so the bytes are on disk before a loader reads them.
    // Empty bytes leave a file of length zero.
    QString fileWith(const QString& name, const QByteArray& bytes) const
    {
        QFile out(file(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file(name);
    }
    // The choice has to be queued first: click() runs the command before it returns, so callers
    // can check the results at once. No value means the dialog is cancelled.
    void openOnColourTab(const std::optional<QString>& choice)
    {
        dialogs.openChoices.push_back(choice);
        form->colourTab.openPicture->click();
    }
    QString panel0() const { return form->colourTab.statusPanels[0]->text(); }

    // Deletes itself and the files in it when the fixture goes.
    QTemporaryDir folder;
};

TEST_F(OpenPicture, CancelShowsTheDialogAndWritesTheCurrentSize)
{
    openOnColourTab(std::nullopt);
    ASSERT_EQ(dialogs.openShowings.size(), 1u);
    EXPECT_EQ(dialogs.openShowings[0].title, "Только BMP!");
    // Caption and pattern are parted by a bar, not in Qt's own filter form, and the comparison is
    // exact down to the three spaces.
    EXPECT_EQ(dialogs.openShowings[0].filter, "Bitmap   (*.bmp)|*.bmp");
    EXPECT_EQ(dialogs.openShowings[0].fileName, "");
    // Even a cancelled dialog writes the size of the picture already held. The failure tests rely
    // on this to tell a cancel from an error.
    EXPECT_EQ(panel0(), "60x50");
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(OpenPicture, BitmapReplacesThePictureAndTheHolderTakesItsSizeUnderTheOtherControls)
{
    openOnColourTab(bitmapFile("big.bmp", 640, 480, Qt::red));
    // Geometry covers the corner as well as the size, so a holder that grew but moved from (4, 7)
    // would fail here.
    EXPECT_EQ(form->colourTab.picture->geometry(), QRect(4, 7, 640, 480));
    EXPECT_EQ(panel0(), "640x480");
    EXPECT_EQ(form->colourTab.picture->bitmap().pixelColor(10, 10), QColor(Qt::red));
    // Later children are drawn over earlier ones.
    const QObjectList& onPage = form->colourTab.page->children();
    const auto position = [&](QObject* child) { return onPage.indexOf(child); };
    EXPECT_LT(position(form->colourTab.picture), position(form->colourTab.view));
    EXPECT_LT(position(form->colourTab.picture), position(form->colourTab.options));
}

TEST_F(OpenPicture, ExtensionIsMatchedInAnyCase)
{
    // Unequal sides make swapped width and height visible in the panel's text.
    openOnColourTab(bitmapFile("upper.BMP", 7, 3));
    EXPECT_EQ(panel0(), "7x3");
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

struct Failure {
    const char* name;
    const char* file;      // created in the test folder unless empty
    // Taken up to its first zero byte, so a row cannot hold binary content with zeros in it.
    const char* content;
    const char* chosen;    // the name chosen in the dialog, relative to the folder
    const char* message;   // with %1 for the chosen name
};

// The parameter comes through the interface class because the fixture already derives from the
// framework's test class, and a second such base would clash.
class OpenFailure : public OpenPicture, public ::testing::WithParamInterface<Failure> {};

TEST_P(OpenFailure, IsReportedAndChangesNothing)
{
    const Failure& f = GetParam();
    // Rows without a file put nothing on disk, so their message must come from the name alone or
    // from the file being absent.
    if (*f.file)
        fileWith(QString::fromUtf8(f.file), QByteArray(f.content));
    openOnColourTab(std::nullopt);  // panel 0 now shows the sample's size
    // A marker no size could produce: had the panel been rewritten with the unchanged 60x50,
    // comparing sizes would not show it.
    form->colourTab.statusPanels[0]->setText(QStringLiteral("before"));
    const QImage before = form->colourTab.picture->bitmap();

    const QString chosen = file(QString::fromUtf8(f.chosen));
    openOnColourTab(chosen);
    // Messages without %1 pass through arg() unchanged; Qt only logs a warning for them.
    EXPECT_EQ(dialogs.errors, QStringList{QString::fromUtf8(f.message).arg(chosen)});
    EXPECT_EQ(form->colourTab.picture->size(), QSize(60, 50));
    EXPECT_EQ(form->colourTab.picture->bitmap(), before);
    EXPECT_EQ(panel0(), "before");
}

// The extension is judged before the disk is touched, and it picks the loader whose message
// appears. "Folder" chooses a path ending in "/.", whose last dot has nothing after it, so the
// extension is empty. "TooShort" runs out of data after two bytes, while the 29 bytes of
// "NotABitmap" are enough to read a header and fail on its content.
INSTANTIATE_TEST_SUITE_P(Files, OpenFailure, ::testing::Values(
    Failure{"NoExtension", "", "", "picture", "Unknown picture file extension (.)"},
    Failure{"OtherExtension", "", "", "picture.png", "Unknown picture file extension (.png)"},
    Failure{"DotInFolderName", "", "", "my.pictures/picture", "Unknown picture file extension (.)"},
    Failure{"Missing", "", "", "missing.bmp", "Cannot open file %1."},
    Failure{"Folder", "", "", ".", "Unknown picture file extension (.)"},
    Failure{"NotABitmap", "text.bmp", "This is not a picture at all.", "text.bmp", "Bitmap image is not valid."},
    Failure{"TooShort", "short.bmp", "BM", "short.bmp", "Stream read error."},
    Failure{"NotAnIcon", "text.ico", "This is not an icon at all.", "text.ico", "Icon image is not valid."},
    Failure{"NotAMetafile", "text.wmf", "This is not a metafile at all.", "text.wmf", "Metafile is not valid."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenPicture, FolderNamedLikeABitmapCannotBeOpened)
{
    // The name passes the extension check, so the refusal has to come from opening it.
    QDir(folder.path()).mkdir(QStringLiteral("folder.bmp"));
    openOnColourTab(file("folder.bmp"));
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("Cannot open file %1.").arg(file("folder.bmp"))});
}

// Both tabs offer the file last opened by either of them: first.bmp goes from the colour tab to
// the other, second.bmp comes back.
TEST_F(OpenPicture, FileNameCarriesOverBetweenBothCommands)
{
    const QString first = bitmapFile("first.bmp", 5, 5);
    openOnColourTab(first);
    // Nothing is queued, which counts as a cancel, yet the showing is still recorded with the name
    // it offered.
    form->bwTab.openPicture->click();  // cancelled
    EXPECT_EQ(dialogs.openShowings.back().fileName, first);

    const QString second = bitmapFile("second.bmp", 9, 4);
    dialogs.openChoices.push_back(second);
    form->bwTab.openPicture->click();
    EXPECT_EQ(form->bwTab.picture->size(), QSize(9, 4));
    EXPECT_EQ(panel0(), "5x5");  // the BW tab's command never writes it
    openOnColourTab(std::nullopt);
    EXPECT_EQ(dialogs.openShowings.back().fileName, second);
}

TEST_F(OpenPicture, EmptyBitmapKeepsTheHolderSizeAndRendersBlank)
{
    // Zero bytes count as a bitmap without pixels and raise no error, unlike the two bytes of the
    // "TooShort" row.
    dialogs.openChoices.push_back(fileWith("empty.bmp", {}));
    form->bwTab.openPicture->click();
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(form->bwTab.picture->size(), QSize(49, 11));
    form->bwTab.render->click();
    // The kept 49 x 11 holder sets the render's size: 11 lines of 2 x 49 = 98 spaces, each with
    // its line break, 1089 characters in all.
    EXPECT_EQ(form->bwTab.view->toPlainText(), (QString(98, u' ') + u'\n').repeated(11));
}

TEST_F(OpenPicture, IconShowsAtIconSizeAndItsPixelsCannotBeRendered)
{
    const QString icon = file("small.ico");
    // Writing icons depends on an image plugin of Qt; without it the save fails and the test stops
    // here.
    ASSERT_TRUE(filled(16, 16, Qt::green).save(icon, "ICO"));
    openOnColourTab(icon);
    // The file holds 16 x 16 pixels, but the holder takes 32 x 32, so the size does not come from
    // the stored image.
    EXPECT_EQ(form->colourTab.picture->size(), QSize(32, 32));
    EXPECT_EQ(panel0(), "32x32");

    form->colourTab.render->click();
    EXPECT_EQ(dialogs.errors, QStringList{"Can only modify an image if it contains a bitmap."});
    // The failed render must also give back its button and view, or the user could not try again
    // with another picture.
    EXPECT_TRUE(form->colourTab.render->isEnabled());
    EXPECT_TRUE(form->colourTab.view->isVisible());
}

TEST_F(OpenPicture, MetafileTakesItsStoredSizeAndItsPixelsCannotBeRendered)
{
    // The macro has to expand to a string literal, as it is joined to the path at compile time.
    dialogs.openChoices.push_back(QStringLiteral(BRISOLT_TEST_DATA "/good/emf-shapes.emf"));
    form->bwTab.openPicture->click();
    EXPECT_EQ(form->bwTab.picture->size(), QSize(192, 96));
    EXPECT_EQ(form->bwTab.picture->picture().kind, Picture::Kind::Metafile);

    form->bwTab.render->click();
    EXPECT_EQ(dialogs.errors, QStringList{"Can only modify an image if it contains a bitmap."});
    EXPECT_EQ(form->bwTab.view->toPlainText(), "");
}

// What a file manager gives for the files dragged from it.
std::unique_ptr<QMimeData> files(const QStringList& names)
{
    // Drag events keep only a bare pointer to this data, so the caller must hold the result until
    // the last event has been sent.
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& name : names)
        urls << QUrl::fromLocalFile(name);
    data->setUrls(urls);
    return data;
}

// Read back from the event once it is delivered, as the source of the drag would learn it.
struct DropOutcome {
    bool accepted;
    Qt::DropAction action;
};

// Drags onto a tab page, as the desktop delivers them.
class DropPicture : public OpenPicture {
protected:
    // Whether the page takes the drag when it enters, and again when it moves over the page.
    static bool takesDrag(QWidget* page, const QMimeData& data, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
    {
        // The enter has to go first: QApplication passes later moves and the drop to the widget
        // that accepted it.
        QDragEnterEvent enter(page->rect().center(), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &enter);
        QDragMoveEvent move(page->rect().center(), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &move);
        // A page that answers differently on entering and on moving is an error in itself,
        // whichever answer the caller expects.
        EXPECT_EQ(enter.isAccepted(), move.isAccepted());
        return enter.isAccepted() && move.isAccepted();
    }
    // Drops the data on the page, as if its drag had been taken, and lets the page open it.
    static DropOutcome dropOn(QWidget* page, const QMimeData& data, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction,
                              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QDropEvent drop(QPointF(page->rect().center()), actions, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(page, &drop);
        // Runs whatever the drop left in the event queue, so an opening put off until after the
        // drop is done before the caller looks.
        QApplication::processEvents();
        return {drop.isAccepted(), drop.dropAction()};
    }
    // A failed assertion in here leaves only this helper; the calling test goes on to its own
    // checks.
    void dropFile(QWidget* page, const QString& name)
    {
        form->pages->setCurrentWidget(page);
        const auto data = files({name});
        ASSERT_TRUE(takesDrag(page, *data));
        // Shift asks for a move, which would let the source delete the file: it is copied.
        const DropOutcome drop = dropOn(page, *data, Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier);
        EXPECT_TRUE(drop.accepted);
        EXPECT_EQ(drop.action, Qt::CopyAction);
    }
};

TEST_F(DropPicture, BitmapDroppedOnEachTabOpensIntoThatTabsHolder)
{
    dropFile(form->colourTab.page, bitmapFile("red.bmp", 30, 20, Qt::red));
    EXPECT_EQ(form->colourTab.picture->size(), QSize(30, 20));
    EXPECT_EQ(form->colourTab.picture->bitmap().pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(panel0(), "30x20");

    dropFile(form->bwTab.page, bitmapFile("blue.bmp", 9, 4, Qt::blue));
    EXPECT_EQ(form->bwTab.picture->size(), QSize(9, 4));
    EXPECT_EQ(form->bwTab.picture->bitmap().pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(form->colourTab.picture->size(), QSize(30, 20));
    EXPECT_EQ(panel0(), "30x20");  // as with the open command, only the colour tab writes it

    EXPECT_TRUE(dialogs.errors.isEmpty());
    // A drop names its file itself, so the dialog must not appear.
    EXPECT_TRUE(dialogs.openShowings.empty());
}

TEST_F(DropPicture, BrokenFileGivesTheLoadersMessageAndKeepsTheHolder)
{
    form->colourTab.statusPanels[0]->setText(QStringLiteral("before"));
    const QImage colourBefore = form->colourTab.picture->bitmap();
    const QImage bwBefore = form->bwTab.picture->bitmap();
    const QString broken = fileWith("text.bmp", "This is not a picture at all.");
    const QString missing = file("missing.bmp");

    dropFile(form->colourTab.page, broken);
    dropFile(form->bwTab.page, missing);
    // The outer parentheses keep the macro from taking the comma between the two strings as one
    // between its own arguments. The order of the errors follows the order of the drops.
    EXPECT_EQ(dialogs.errors, (QStringList{"Bitmap image is not valid.", QStringLiteral("Cannot open file %1.").arg(missing)}));
    EXPECT_EQ(form->colourTab.picture->bitmap(), colourBefore);
    EXPECT_EQ(form->bwTab.picture->bitmap(), bwBefore);
    EXPECT_EQ(panel0(), "before");
}

// The views fill most of their pages: a file dropped on one opens as if dropped on its page, while
// dragged text still goes into the view.
TEST_F(DropPicture, FileDroppedOnAViewOpensIntoItsTabsHolderAndTextStillLandsInTheView)
{
    // Scroll areas receive drags on their viewport, so the event is sent there and not to the view
    // itself.
    dropFile(form->colourTab.view->viewport(), bitmapFile("red.bmp", 30, 20, Qt::red));
    EXPECT_EQ(form->colourTab.picture->size(), QSize(30, 20));
    EXPECT_EQ(panel0(), "30x20");
    dropFile(form->bwTab.view->viewport(), bitmapFile("blue.bmp", 9, 4, Qt::blue));
    EXPECT_EQ(form->bwTab.picture->size(), QSize(9, 4));
    // Qt can also hand out file addresses as text, so an empty document shows that the path was
    // not inserted as well.
    EXPECT_TRUE(form->colourTab.view->document()->isEmpty());
    EXPECT_TRUE(form->bwTab.view->document()->isEmpty());

    QMimeData text;
    text.setText(QStringLiteral("typed"));
    form->pages->setCurrentWidget(form->bwTab.page);
    ASSERT_TRUE(takesDrag(form->bwTab.view->viewport(), text, Qt::CopyAction));
    dropOn(form->bwTab.view->viewport(), text, Qt::CopyAction);
    EXPECT_EQ(form->bwTab.view->toPlainText(), "typed");
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

struct RefusedDrag {
    const char* name;
    // A function, because the picture's path exists only once the fixture has made its folder,
    // long after the parameters are set up.
    std::function<std::unique_ptr<QMimeData>(const QString& picture)> data;
    Qt::DropActions actions;
};

class RefusedDrop : public DropPicture, public ::testing::WithParamInterface<RefusedDrag> {};

TEST_P(RefusedDrop, IsRefusedWhenItEntersAndOpensNothingIfDroppedAnyway)
{
    // The bitmap itself is loadable, so a refusal can only be due to the way it is offered.
    const QString picture = bitmapFile("good.bmp", 7, 3);
    const auto data = GetParam().data(picture);
    for (QWidget* page : {form->colourTab.page, form->bwTab.page}) {
        EXPECT_FALSE(takesDrag(page, *data, GetParam().actions));
        // Sent although the drag was refused, so the drop has to make its own check and not lean
        // on the earlier answer.
        EXPECT_FALSE(dropOn(page, *data, GetParam().actions).accepted);
    }
    EXPECT_EQ(form->colourTab.picture->size(), QSize(60, 50));
    EXPECT_EQ(form->bwTab.picture->size(), QSize(49, 11));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// Each row breaks one condition: the path comes as text, there are two files, the address is not
// local, or the source offers no copy. A page takes exactly one local file, and only as a copy.
INSTANTIATE_TEST_SUITE_P(Drags, RefusedDrop, ::testing::Values(
    RefusedDrag{"PlainText", [](const QString& picture) {
        auto data = std::make_unique<QMimeData>();
        data->setText(picture);
        return data;
    }, Qt::CopyAction},
    RefusedDrag{"SeveralFiles", [](const QString& picture) { return files({picture, picture}); }, Qt::CopyAction},
    RefusedDrag{"RemoteAddress", [](const QString&) {
        auto data = std::make_unique<QMimeData>();
        data->setUrls({QUrl(QStringLiteral("https://example.org/good.bmp"))});
        return data;
    }, Qt::CopyAction},
    RefusedDrag{"MoveOnly", [](const QString& picture) { return files({picture}); }, Qt::MoveAction}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenPicture, PictureGivenOnTheCommandLineOpensOnTheColourTabAsTheOpenCommandDoes)
{
    form->openPictureFile(form->colourTab.page, bitmapFile("start.bmp", 12, 8, Qt::green));
    EXPECT_EQ(form->colourTab.picture->size(), QSize(12, 8));
    EXPECT_EQ(panel0(), "12x8");

    const QString missing = file("missing.bmp");
    // Failing after a success must keep the 12x8 picture just opened, not fall back to the sample.
    form->openPictureFile(form->colourTab.page, missing);
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("Cannot open file %1.").arg(missing)});
    EXPECT_EQ(form->colourTab.picture->size(), QSize(12, 8));
    EXPECT_EQ(panel0(), "12x8");
}

struct ExtensionCase {
    const char* name;
    const char* fileName;
    const char* extension;
};

// Needs no window: the function under test works on the name's text alone.
class Extension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(Extension, IsTheTextAfterTheLastDotOfTheName)
{
    EXPECT_EQ(pictureExtension(QString::fromUtf8(GetParam().fileName)), QString::fromUtf8(GetParam().extension));
}

// A slash, backslash or colon after the last dot cancels it, so "cat.x:y" has no extension. Case
// is kept, as "Bmp" shows, so matching in any case is left to the caller. A final dot gives the
// same empty result as no dot.
INSTANTIATE_TEST_SUITE_P(Names, Extension, ::testing::Values(
    ExtensionCase{"Simple", "/home/me/cat.bmp", "bmp"},
    ExtensionCase{"LastDot", "/home/me/cat.old.Bmp", "Bmp"},
    ExtensionCase{"None", "/home/me/cat", ""},
    ExtensionCase{"DotInFolder", "/home/me/pictures.d/cat", ""},
    ExtensionCase{"Backslash", "C:\\pictures.d\\cat", ""},
    ExtensionCase{"Colon", "cat.x:y", ""},
    ExtensionCase{"EndsWithDot", "cat.", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PicturePreview, ShowsALoadablePictureWithItsSizeAndNothingElse)
{
    QTemporaryDir folder;
    const QString good = folder.filePath("good.bmp");
    ASSERT_TRUE(filled(60, 50, Qt::blue).save(good, "BMP"));
    const QString bad = folder.filePath("bad.bmp");
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("not a picture, but long enough");
    // Closed by hand because the file object lives to the end of the test, and its buffered bytes
    // must reach the disk before the preview reads them.
    out.close();

    PicturePreview preview;
    QSignalSpy shown(&preview, &PicturePreview::shown);
    preview.showFile(good);
    // wait() counts only signals that arrive after it starts, so the preview has to report from
    // the event loop, not from within showFile().
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_TRUE(preview.showsPicture());
    EXPECT_EQ(preview.sizeText(), "60 × 50");

    preview.showFile(bad);
    // The signal must come for a failed load too, or this would time out after five seconds. The
    // earlier picture and its size text have to be cleared by then.
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_FALSE(preview.showsPicture());
    EXPECT_EQ(preview.sizeText(), "");
}

}  // namespace
}  // namespace brisolt
