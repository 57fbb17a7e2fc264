// Window tests on a real X server (Qt's xcb platform), with or without a window manager, or on a
// Wayland compositor: the command that runs them gives the display.
#include "tests/desktop/careless_user.h"
#include "tests/desktop/clipboard_reader.h"
#include "tests/desktop/exit_child.h"
#include "tests/desktop/text_contrast.h"
#include "tests/support/own_settings_folder.h"
#include "ui/colour_view/colour_text_edit.h"
#include "ui/window_language.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <string_view>

int main(int argc, char* argv[])
{
    // X11 unless the command that runs the tests gives a Wayland compositor (run-on-weston).
    const QByteArray platform = qgetenv("BRISOLT_DESKTOP_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("xcb") : platform);
    const brisolt::testing::OwnSettingsFolder settings;
    if (argc > 1 && std::string_view(argv[1]) == brisolt::testing::copyArtThenExitArgument)
        return brisolt::testing::copyArtThenExit(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == brisolt::testing::carelessUserArgument)
        return brisolt::testing::carelessUser(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == brisolt::testing::textContrastArgument)
        return brisolt::testing::printTextContrast(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == brisolt::testing::readClipboardArgument)
        return brisolt::testing::readClipboard(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brisolt"));
    brisolt::useUsersWindowLanguage();
    brisolt::installColourTextAccessibility();
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
