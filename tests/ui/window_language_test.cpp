// The window in each language it speaks: the language a user's environment gets, every text of
// the English window in English, and every caption of either window inside its control.
#include "tests/support/window_language_probe.h"
#include "tests/support/window_language_switch.h"
#include "tests/ui/window_fixture.h"
#include "ui/window_language.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace brisolt {
namespace {

using testing::WindowLanguageSwitch;

// Asks that both be present and leaves room for more languages.
TEST(WindowLanguages, IncludeRussianAndEnglish)
{
    const QStringList languages = windowLanguages();
    EXPECT_TRUE(languages.contains("ru")) << languages.join(' ').toStdString();
    EXPECT_TRUE(languages.contains("en")) << languages.join(' ').toStdString();
}

// Which language each environment gets, through the whole path a user's start takes: Qt reads
// the environment, the window chooses, and the window and Qt's own dialogs speak it.
struct EnvironmentCase {
    // variables are the only locale settings the started program sees, and language is the code it
    // must report. An empty list stands for an environment that sets none.
    const char* name;
    std::vector<std::pair<const char*, const char*>> variables;
    const char* language;
};

void PrintTo(const EnvironmentCase& c, std::ostream* out)
{
    *out << c.name;
}

class UsersEnvironment : public ::testing::TestWithParam<EnvironmentCase> {};

// Starts this same test program again with the probe argument, because the language is chosen from
// the environment at start-up. The child prints what it chose, and its output is compared line by
// line.
TEST_P(UsersEnvironment, ChoosesTheWindowsLanguage)
{
    // Starts from the real environment, so settings unrelated to language, such as library paths,
    // still reach the child. The locale variables are then removed, or those of the machine
    // running the tests would decide the result. keys() returns a list of its own, so removing
    // entries during the loop is fine.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys()) {
        if (name == u"LANG" || name == u"LANGUAGE" || name.startsWith(u"LC_"))
            environment.remove(name);
    }
    for (const auto& [name, value] : GetParam().variables)
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(testing::windowLanguageProbeArgument)});
    // Fails if the program could not be started or did not end within a minute. The exit code is
    // looked at only after that.
    ASSERT_TRUE(probe.waitForFinished(60'000));
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();

    // Asked of this process, which is expected to speak Russian. translate returns the source text
    // when it finds no translation, so an equal string means the catalogue is missing and the
    // comparison below would prove nothing.
    const QString russianOpen = QCoreApplication::translate("QFileDialog", "&Open");
    ASSERT_NE(russianOpen, "&Open") << "Qt's Russian catalogue is not loaded";
    const bool english = std::string_view(GetParam().language) == "en";
    // Three lines: the language code, a caption of the window, and a button text of Qt's own
    // dialogs. Together they show that the window and Qt agree on the language.
    const QStringList expected{QString::fromLatin1(GetParam().language),
                               english ? QStringLiteral("Open picture") : QStringLiteral("Открыть картинку"),
                               english ? QStringLiteral("&Open") : russianOpen};
    // Skipping empty parts keeps the line break at the end of the output from counting as a
    // further line.
    EXPECT_EQ(QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts), expected);
}

// Russian is the result whenever English is not asked for. LC_ALL outranks LC_MESSAGES, which
// outranks LANG, so LC_ALL=C hides an English LANG and gives ru. LANGUAGE is a list in order of
// preference: in de:en, German is not spoken by the window and English is the next choice.
INSTANTIATE_TEST_SUITE_P(Locales, UsersEnvironment, ::testing::Values(
    EnvironmentCase{"NothingSet", {}, "ru"},
    EnvironmentCase{"C", {{"LANG", "C"}}, "ru"},
    EnvironmentCase{"Posix", {{"LANG", "POSIX"}}, "ru"},
    EnvironmentCase{"CUtf8", {{"LC_ALL", "C.UTF-8"}}, "ru"},
    EnvironmentCase{"Russian", {{"LANG", "ru_RU.UTF-8"}}, "ru"},
    EnvironmentCase{"GermanOnly", {{"LANG", "de_DE.UTF-8"}}, "ru"},
    EnvironmentCase{"BritishEnglish", {{"LANG", "en_GB.UTF-8"}}, "en"},
    EnvironmentCase{"EnglishAskedInTheCLocale", {{"LANGUAGE", "en"}}, "en"},
    EnvironmentCase{"GermanThenEnglish", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de:en"}}, "en"},
    EnvironmentCase{"RussianAskedOnAnEnglishDesktop", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ru"}}, "ru"},
    EnvironmentCase{"MessagesInEnglish", {{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, "en"},
    EnvironmentCase{"EverythingInTheCLocale", {{"LANG", "en_US.UTF-8"}, {"LC_ALL", "C"}}, "ru"}),
    [](const auto& info) { return std::string(info.param.name); });

// The real window, built while the application speaks the language.
class WindowInLanguage : public testing::WindowTest {
protected:
    // The language changes here, in the constructor, because the window is built later in SetUp
    // and must find it already in place. TearDown destroys the window before language_ ends.
    explicit WindowInLanguage(const QString& language) : language_(language) {}
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test touches a window
        // that was not built.
        ASSERT_TRUE(language_.loaded());
        WindowTest::SetUp();
    }

private:
    WindowLanguageSwitch language_;
};

// Names the language once, for the tests that compare with fixed English texts.
class EnglishWindow : public WindowInLanguage {
protected:
    EnglishWindow() : WindowInLanguage(QStringLiteral("en")) {}
};

TEST_F(EnglishWindow, CaptionsNamesAndMenuSayEachCommandInEnglish)
{
    // Pairs of object name and caption. The object names do not depend on the language, so they
    // find the same control in either window.
    const std::pair<const char*, const char*> captions[] = {
        {"Button1", "Render :)"},    {"Button2", "Open picture"}, {"Button3", "Save text"}, {"Button4", "Clear text"},
        {"Button5", "Exit"},         {"Button6", "Fonts"},        {"Button7", "Render"},    {"Button8", "Exit"},
        {"Button9", "Save text"},    {"Button10", "Open picture"}, {"CheckBox1", "2xY"},    {"CheckBox2", "2xX"},
    };
    for (const auto& [name, caption] : captions) {
        const auto* button = form->findChild<QAbstractButton*>(QString::fromLatin1(name));
        // The name is printed because the check runs in a loop and would not otherwise tell which
        // control is missing.
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), caption) << name;
    }
    // The tab titles were English from the first.
    EXPECT_EQ(form->pages->tabText(0), "Color     (Word pad)");
    EXPECT_EQ(form->pages->tabText(1), "  BW    (Notepad)");

    const ColourTab& colour = form->colourTab;
    const BlackAndWhiteTab& bw = form->bwTab;
    // Controls without a caption of their own, known to a screen reader by their accessible name.
    // For the font sizes it is the inner line edit that is checked, since that is the part that
    // takes the typing.
    const std::pair<QWidget*, QString> named[] = {
        {colour.view, "Color text"},           {bw.view, "Black-and-white text"},
        {colour.artCharacter, "Character"},     {colour.fontSize->lineEdit(), "Font size"},
        {bw.fontSize->lineEdit(), "Font size"}, {bw.rampFields[0], "Tone character 1 of 5"},
        {bw.rampFields[4], "Tone character 5 of 5"},
    };
    for (const auto& [control, name] : named) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr) << control->objectName().toStdString();
        EXPECT_EQ(accessible->text(QAccessible::Name), name) << control->objectName().toStdString();
    }

    QStringList items;
    // A separator is an action with an empty text, which is the empty string between Delete and
    // Select All below.
    for (const QAction* action : colour.viewMenu.menu->actions())
        items << action->text();
    EXPECT_EQ(items, QStringList({"Cut", "Copy", "Paste", "Delete", "", "Select All", "Clear"}));
}

TEST_F(EnglishWindow, DialogsAreTitledAndFilteredInEnglish)
{
    // No answers are queued, so each dialog counts as cancelled: the settings are recorded, and no
    // file is opened or saved.
    form->colourTab.openPicture->click();
    form->colourTab.saveText->click();
    form->bwTab.saveText->click();

    ASSERT_EQ(dialogs.openShowings.size(), 1u);
    EXPECT_EQ(dialogs.openShowings[0].title, "BMP only!");
    EXPECT_EQ(dialogs.openShowings[0].filter, "Bitmap pictures (*.bmp)|*.bmp");
    // Showings are recorded in the order of the clicks, so index 0 is the colour tab and index 1
    // the black-and-white one. The size is asserted before either is read.
    ASSERT_EQ(dialogs.saveShowings.size(), 2u);
    EXPECT_EQ(dialogs.saveShowings[0].title, "WordPad text");
    EXPECT_EQ(dialogs.saveShowings[0].filter, "Word documents (*.doc)|*.doc|OpenDocument text (*.odt)|*.odt");
    EXPECT_EQ(dialogs.saveShowings[1].title, "Plain text");
    EXPECT_EQ(dialogs.saveShowings[1].filter, "Text files (*.txt)|*.txt");
}

TEST_F(EnglishWindow, StatusBarTellsTheRenderInEnglish)
{
    // 200 by 200 pixels make the 40000 characters expected below, one for each pixel.
    form->colourTab.picture->setBitmap(testing::filled(200, 200, Qt::red));
    QString hintWhileRunning;
    // Arranged before the click, because click() returns when the render is over. The hint is read
    // while the render lets events run; if that never happened, the string would stay empty and
    // the comparison would fail.
    testing::afterFirstInsertion(form.get(), form->colourTab.view->document(),
                        [&] { hintWhileRunning = form->colourTab.statusPanels[4]->text(); });
    form->colourTab.render->click();
    EXPECT_EQ(hintWhileRunning, "Press Esc to cancel");
    EXPECT_EQ(form->colourTab.statusPanels[1]->text(), "100%");
    EXPECT_EQ(form->colourTab.statusPanels[2]->text(), "40000 characters");
    EXPECT_TRUE(form->colourTab.statusPanels[3]->text().startsWith("Elapsed time: "))
        << form->colourTab.statusPanels[3]->text().toStdString();
    // The hint must be gone once there is nothing left to cancel.
    EXPECT_EQ(form->colourTab.statusPanels[4]->text(), "");
}

// What a widget and those inside it show or announce: captions, labels, titles, tab titles,
// accessible names and descriptions, tooltips, list items and menu items.
QStringList textsShownBy(QWidget& top)
{
    QStringList texts;
    // findChildren goes down through the whole tree but leaves out the widget it is called on, so
    // top is added by hand.
    QList<QWidget*> widgets = top.findChildren<QWidget*>();
    widgets << &top;
    for (const QWidget* widget : std::as_const(widgets)) {
        texts << widget->windowTitle() << widget->accessibleName() << widget->accessibleDescription()
              << widget->toolTip();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts << button->text();
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts << label->text();
        if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            texts << group->title();
        if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        }
        if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
        }
        // Covers actions attached to a widget. A menu holds its items this way, so passing a menu
        // as top lists them.
        for (const QAction* action : widget->actions())
            texts << action->text() << action->toolTip();
    }
    // Drops empty texts, which most widgets have for several of these properties; QString() equals
    // any empty string.
    texts.removeAll(QString());
    return texts;
}

QStringList inRussian(const QStringList& texts)
{
    // Matches a single Cyrillic letter anywhere, so a text that is only partly translated is
    // caught too. Static, so the pattern is compiled once.
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    return texts.filter(cyrillic);
}

TEST_F(EnglishWindow, ShowsNoRussianAnywhere)
{
    // The render comes first so that the texts it writes into the window are examined as well. Six
    // pixels are enough for that.
    form->colourTab.picture->setBitmap(testing::filled(3, 2, Qt::red));
    form->colourTab.render->click();
    EXPECT_EQ(inRussian(textsShownBy(*form)), QStringList());
    EXPECT_EQ(inRussian(textsShownBy(*form->colourTab.viewMenu.menu)), QStringList());
}

// Qt's own dialogs as the window shows them, with what the window adds to them.
TEST(EnglishDialogs, ShowNoRussianAnywhere)
{
    // Must stand before the dialogs are opened, since they take their texts in the language of
    // that moment.
    const WindowLanguageSwitch language(QStringLiteral("en"));
    ASSERT_TRUE(language.loaded());
    QtDialogs dialogs;
    QStringList shown;
    // Runs inside the dialog's own event loop. Closing the dialog ends that loop, which lets the
    // call that opened it return to the test.
    const auto readDialog = [&shown] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        shown = textsShownBy(*dialog);
        dialog->close();
    };

    // Queued before the dialog opens, because chooseFont does not return until the dialog is
    // closed.
    QTimer::singleShot(0, readDialog);
    dialogs.chooseFont(nullptr, {});
    // Proves that the dialog was really read: an empty list would pass the search for Russian
    // below.
    ASSERT_TRUE(shown.contains("&Color:")) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown.contains("Automatic"));
    EXPECT_TRUE(shown.contains("Navy"));
    EXPECT_EQ(inRussian(shown), QStringList());

    QTimer::singleShot(0, readDialog);
    dialogs.chooseFileToOpen(nullptr, {QStringLiteral("BMP only!"), QStringLiteral("Bitmap pictures (*.bmp)|*.bmp"), {}});
    // A text of the file dialog, so it also shows that shown was filled anew and does not still
    // hold the font dialog's texts.
    EXPECT_TRUE(shown.contains("Look in:")) << shown.join(" | ").toStdString();
    EXPECT_EQ(inRussian(shown), QStringList());
}

// Every caption inside its control, in each language: measured with the control's own font and
// style, as the control sizes itself to show its text whole.
class Captions : public WindowInLanguage, public ::testing::WithParamInterface<const char*> {
protected:
    // The parameter can be read this early because GoogleTest sets it before it constructs the
    // fixture.
    Captions() : WindowInLanguage(QString::fromLatin1(GetParam())) {}
};

TEST_P(Captions, FitTheirControls)
{
    for (const QPushButton* button : form->findChildren<QPushButton*>()) {
        // A button without text has no caption to measure.
        if (button->text().isEmpty())
            continue;
        QStyleOptionButton option;
        // Copies the button's state, font metrics and palette but not its caption, which is set
        // separately on the next line.
        option.initFrom(button);
        option.text = button->text();
        // Measured with the mnemonic flag, so an ampersand that marks a shortcut is not counted as
        // a visible character.
        const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        // The style adds its own margins and frame to the bare text, so the comparison is with the
        // width the caption needs inside a real button.
        const QSize needed = button->style()->sizeFromContents(QStyle::CT_PushButton, &option, text, button);
        EXPECT_LE(needed.width(), button->width()) << button->objectName().toStdString();
    }
    for (const QCheckBox* box : form->findChildren<QCheckBox*>())
        EXPECT_LE(box->sizeHint().width(), box->width()) << box->objectName().toStdString();
    const QTabBar* tabs = form->pages->tabBar();
    for (int i = 0; i < tabs->count(); ++i) {
        const int textWidth = tabs->fontMetrics().horizontalAdvance(tabs->tabText(i));
        // Strictly less, because a tab also needs some room around its title.
        EXPECT_LT(textWidth, tabs->tabRect(i).width()) << "tab " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Captions, ::testing::Values("ru", "en"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace brisolt
