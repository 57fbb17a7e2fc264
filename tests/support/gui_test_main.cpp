// Suites that need Qt's picture and text classes, and fonts for the documents they write, but
// no widgets: a GUI application object on the offscreen platform.
#include "tests/support/own_settings_folder.h"
#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const brisolt::testing::OwnSettingsFolder settings;
    ::testing::InitGoogleTest(&argc, argv);
    // Death tests start a fresh copy of this program instead of forking a Qt application.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
