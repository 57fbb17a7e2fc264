// Window tests run on Qt's offscreen platform with a real application object.
#include "tests/support/own_settings_folder.h"
#include "tests/support/window_language_probe.h"
#include "ui/colour_view/colour_text_edit.h"
#include "ui/window_language.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <string_view>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const brisolt::testing::OwnSettingsFolder settings;
    ::testing::InitGoogleTest(&argc, argv);
    // Death tests start a fresh copy of this program instead of forking a Qt application.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QApplication app(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == brisolt::testing::windowLanguageProbeArgument)
        return brisolt::testing::printWindowLanguage();
    // The window and Qt's dialogs speak Russian, as they do for users by default, whatever the
    // environment asks for; a test of another language switches to it.
    brisolt::useWindowLanguage(QStringLiteral("ru"));
    brisolt::installColourTextAccessibility();
    QApplication::setApplicationName(QStringLiteral("Brisolt"));
    // A test closes the window; the next test still needs the application.
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
