// Qt's own dialogs speak Russian, with the texts of Qt's catalogue, as the window shows them.
#include "ui/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace brisolt {
namespace {

// The texts of a dialog's labels, buttons and boxes.
QStringList shownTexts(const QWidget& dialog)
{
    // findChildren searches the whole widget tree, so texts in nested widgets count too. The texts
    // keep their ampersands, which lets them match catalogue entries such as "&Open".
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts << button->text();
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>())
        texts << box->title();
    return texts;
}

// One text to look for: show opens the dialog that holds it, while context and english together
// are the key of its translation.
struct QtText {
    const char* name;
    std::function<void(QtDialogs&)> show;
    const char* context;
    const char* english;
};

const auto showOpen = [](QtDialogs& dialogs) {
    dialogs.chooseFileToOpen(nullptr, {QString(), QStringLiteral("Bitmap   (*.bmp)|*.bmp"), {}});
};
const auto showSave = [](QtDialogs& dialogs) {
    dialogs.chooseFileToSave(nullptr, {QString(), QStringLiteral("txt"), QStringLiteral("Text  (*.txt)|*.txt"), {}});
};
const auto showFont = [](QtDialogs& dialogs) { dialogs.chooseFont(nullptr, {}); };

// GoogleTest finds this by argument-dependent lookup and prints the name for a case instead of the
// raw bytes of the struct.
void PrintTo(const QtText& text, std::ostream* out)
{
    *out << text.name;
}

class QtRussianTextsTest : public ::testing::TestWithParam<QtText> {};

TEST_P(QtRussianTextsTest, DialogShowsTheCataloguesRussianText)
{
    const QtText& text = GetParam();
    // translate gives back the source text when it finds no translation, so the check after it
    // tells a missing catalogue from a wrong dialog text. A text that reads the same in both
    // languages can't be a case here.
    const QString russian = QCoreApplication::translate(text.context, text.english);
    ASSERT_NE(russian, QString::fromUtf8(text.english)) << "Qt's Russian catalogue is not loaded";

    QStringList shown;
    // The timer has to be set before show, which blocks in the modal dialog's own event loop. That
    // loop fires the timer, and closing the dialog lets show return.
    QTimer::singleShot(0, [&shown] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // The texts are copied while the dialog is still open, as the check runs after show has
        // returned.
        shown = shownTexts(*dialog);
        dialog->close();
    });
    QtDialogs dialogs;
    text.show(dialogs);
    EXPECT_TRUE(shown.contains(russian)) << russian.toStdString() << " not in: " << shown.join(" | ").toStdString();
}

// The error report's only text of Qt's, its button, reads "OK" in Qt's Russian catalogue as well.
INSTANTIATE_TEST_SUITE_P(
    QtDialogs, QtRussianTextsTest,
    ::testing::Values(QtText{"OpenLookIn", showOpen, "QFileDialog", "Look in:"},
                      QtText{"OpenFileName", showOpen, "QFileDialog", "File &name:"},
                      QtText{"OpenFileType", showOpen, "QFileDialog", "Files of type:"},
                      QtText{"OpenButton", showOpen, "QFileDialog", "&Open"},
                      QtText{"OpenCancel", showOpen, "QPlatformTheme", "Cancel"},
                      QtText{"SaveButton", showSave, "QFileDialog", "&Save"},
                      QtText{"FontFamily", showFont, "QFontDialog", "&Font"},
                      QtText{"FontStyle", showFont, "QFontDialog", "Font st&yle"},
                      QtText{"FontEffects", showFont, "QFontDialog", "Effects"},
                      QtText{"FontStrikeOut", showFont, "QFontDialog", "Stri&keout"},
                      QtText{"FontSample", showFont, "QFontDialog", "Sample"}),
    [](const ::testing::TestParamInfo<QtText>& info) { return info.param.name; });

}  // namespace
}  // namespace brisolt
