// Window tests on a real X server (Qt's xcb platform), with or without a window manager: the
// command that runs them gives the display.
#include "tests/desktop/careless_user.h"
#include "tests/desktop/exit_child.h"
#include "tests/desktop/text_contrast.h"
#include "tests/support/own_settings_folder.h"
#include "ui/russian_translations.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <string_view>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    const brisolt::testing::OwnSettingsFolder settings;
    if (argc > 1 && std::string_view(argv[1]) == brisolt::testing::copyArtThenExitArgument)
        return brisolt::testing::copyArtThenExit(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == brisolt::testing::carelessUserArgument)
        return brisolt::testing::carelessUser(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == brisolt::testing::textContrastArgument)
        return brisolt::testing::printTextContrast(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brisolt"));
    brisolt::installQtRussianTranslations();
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
