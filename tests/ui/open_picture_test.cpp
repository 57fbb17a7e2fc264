#include "picture_file.h"
#include "picture_preview.h"
#include "window_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>

namespace brisolt {
namespace {

using testing::filled;
using testing::WindowTest;

class OpenPicture : public WindowTest {
protected:
    QString file(const QString& name) const { return folder.filePath(name); }
    QString bitmapFile(const QString& name, int width, int height, QColor colour = Qt::black) const
    {
        EXPECT_TRUE(filled(width, height, colour).save(file(name), "BMP"));
        return file(name);
    }
    QString fileWith(const QString& name, const QByteArray& bytes) const
    {
        QFile out(file(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file(name);
    }
    void openOnColourTab(const std::optional<QString>& choice)
    {
        dialogs.openChoices.push_back(choice);
        form->Button2->click();
    }
    QString panel0() const { return form->statusPanels[0]->text(); }

    QTemporaryDir folder;
};

TEST_F(OpenPicture, CancelShowsTheDialogAndWritesTheCurrentSize)
{
    openOnColourTab(std::nullopt);
    ASSERT_EQ(dialogs.openShowings.size(), 1u);
    EXPECT_EQ(dialogs.openShowings[0].title, "Только BMP!");
    EXPECT_EQ(dialogs.openShowings[0].filter, "Bitmap   (*.bmp)|*.bmp");
    EXPECT_EQ(dialogs.openShowings[0].fileName, "");
    EXPECT_EQ(panel0(), "60x50");
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(OpenPicture, BitmapReplacesThePictureAndTheHolderTakesItsSizeUnderTheOtherControls)
{
    openOnColourTab(bitmapFile("big.bmp", 640, 480, Qt::red));
    EXPECT_EQ(form->Image1->geometry(), QRect(4, 7, 640, 480));
    EXPECT_EQ(panel0(), "640x480");
    EXPECT_EQ(form->Image1->bitmap().pixelColor(10, 10), QColor(Qt::red));
    // Later children are drawn over earlier ones.
    const QObjectList& onPage = form->TabSheet1->children();
    const auto position = [&](QObject* child) { return onPage.indexOf(child); };
    EXPECT_LT(position(form->Image1), position(form->re1));
    EXPECT_LT(position(form->Image1), position(form->GroupBox1));
}

TEST_F(OpenPicture, ExtensionIsMatchedInAnyCase)
{
    openOnColourTab(bitmapFile("upper.BMP", 7, 3));
    EXPECT_EQ(panel0(), "7x3");
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

struct Failure {
    const char* name;
    const char* file;      // created in the test folder unless empty
    const char* content;
    const char* chosen;    // the name chosen in the dialog, relative to the folder
    const char* message;   // with %1 for the chosen name
};

class OpenFailure : public OpenPicture, public ::testing::WithParamInterface<Failure> {};

TEST_P(OpenFailure, IsReportedAndChangesNothing)
{
    const Failure& f = GetParam();
    if (*f.file)
        fileWith(QString::fromUtf8(f.file), QByteArray(f.content));
    openOnColourTab(std::nullopt);  // panel 0 now shows the sample's size
    form->statusPanels[0]->setText(QStringLiteral("before"));
    const QImage before = form->Image1->bitmap();

    const QString chosen = file(QString::fromUtf8(f.chosen));
    openOnColourTab(chosen);
    EXPECT_EQ(dialogs.errors, QStringList{QString::fromUtf8(f.message).arg(chosen)});
    EXPECT_EQ(form->Image1->size(), QSize(60, 50));
    EXPECT_EQ(form->Image1->bitmap(), before);
    EXPECT_EQ(panel0(), "before");
}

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
    QDir(folder.path()).mkdir(QStringLiteral("folder.bmp"));
    openOnColourTab(file("folder.bmp"));
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("Cannot open file %1.").arg(file("folder.bmp"))});
}

TEST_F(OpenPicture, FileNameCarriesOverBetweenBothCommands)
{
    const QString first = bitmapFile("first.bmp", 5, 5);
    openOnColourTab(first);
    form->Button10->click();  // cancelled
    EXPECT_EQ(dialogs.openShowings.back().fileName, first);

    const QString second = bitmapFile("second.bmp", 9, 4);
    dialogs.openChoices.push_back(second);
    form->Button10->click();
    EXPECT_EQ(form->Image2->size(), QSize(9, 4));
    EXPECT_EQ(panel0(), "5x5");  // the BW tab's command never writes it
    openOnColourTab(std::nullopt);
    EXPECT_EQ(dialogs.openShowings.back().fileName, second);
}

TEST_F(OpenPicture, EmptyBitmapKeepsTheHolderSizeAndRendersBlank)
{
    dialogs.openChoices.push_back(fileWith("empty.bmp", {}));
    form->Button10->click();
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(form->Image2->size(), QSize(49, 11));
    form->Button7->click();
    EXPECT_EQ(form->Memo1->toPlainText(), (QString(98, u' ') + u'\n').repeated(11));
}

TEST_F(OpenPicture, IconShowsAtIconSizeAndItsPixelsCannotBeRendered)
{
    const QString icon = file("small.ico");
    ASSERT_TRUE(filled(16, 16, Qt::green).save(icon, "ICO"));
    openOnColourTab(icon);
    EXPECT_EQ(form->Image1->size(), QSize(32, 32));
    EXPECT_EQ(panel0(), "32x32");

    form->Button1->click();
    EXPECT_EQ(dialogs.errors, QStringList{"Can only modify an image if it contains a bitmap."});
    EXPECT_TRUE(form->Button1->isEnabled());
    EXPECT_TRUE(form->re1->isVisible());
}

TEST_F(OpenPicture, MetafileTakesItsStoredSizeAndItsPixelsCannotBeRendered)
{
    dialogs.openChoices.push_back(QStringLiteral(BRISOLT_TEST_DATA "/good/emf-shapes.emf"));
    form->Button10->click();
    EXPECT_EQ(form->Image2->size(), QSize(192, 96));
    EXPECT_EQ(form->Image2->picture().kind, Picture::Kind::Metafile);

    form->Button7->click();
    EXPECT_EQ(dialogs.errors, QStringList{"Can only modify an image if it contains a bitmap."});
    EXPECT_EQ(form->Memo1->toPlainText(), "");
}

struct ExtensionCase {
    const char* name;
    const char* fileName;
    const char* extension;
};

class Extension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(Extension, IsTheTextAfterTheLastDotOfTheName)
{
    EXPECT_EQ(pictureExtension(QString::fromUtf8(GetParam().fileName)), QString::fromUtf8(GetParam().extension));
}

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
    out.close();

    PicturePreview preview;
    QSignalSpy shown(&preview, &PicturePreview::shown);
    preview.showFile(good);
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_TRUE(preview.showsPicture());
    EXPECT_EQ(preview.sizeText(), "60 × 50");

    preview.showFile(bad);
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_FALSE(preview.showsPicture());
    EXPECT_EQ(preview.sizeText(), "");
}

}  // namespace
}  // namespace brisolt
