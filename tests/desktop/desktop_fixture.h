#pragma once
#include "tests/desktop/exit_child.h"
#include "tests/desktop/x11_test_client.h"
#include "tests/ui/window_fixture.h"
#include "ui/window_language.h"

#include <QCoreApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace brisolt::testing {

// A picture whose every pixel has a colour of its own, so that a render of it takes its time.
inline QImage manyColours(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 13) % 256));
    return image;
}

// Where an outer window of the given size sits when centred on the window's screen.
inline QRect centredOn(const QWidget& window, QSize outer)
{
    const QRect desktop = window.screen()->geometry();
    return {desktop.topLeft() + QPoint(std::max(0, (desktop.width() - outer.width()) / 2),
                                       std::max(0, (desktop.height() - outer.height()) / 2)),
            outer};
}

// A key typed with a modifier held, as a user types it.
inline void typeChord(X11Keyboard& input, std::uint32_t modifier, std::uint32_t key)
{
    input.press(modifier);
    input.press(key);
    input.release(key);
    input.release(modifier);
}

inline void clickAt(X11Keyboard& input, QPoint point, std::uint8_t button)
{
    input.movePointer(point.x(), point.y());
    input.pressButton(button);
    input.releaseButton(button);
}

// Whether the window speaks English here: the desktop tests run in the language their
// environment asks for, as the program does.
inline bool windowSpeaksEnglish()
{
    return windowLanguageFor(QLocale::system().uiLanguages()) == u"en";
}

// The real window on the X server the tests were started on, as the program shows it.
class DesktopWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<MainWindow>(dialogs);
        form->showCentred();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override { form.reset(); }

    FakeDialogs dialogs;
    std::unique_ptr<MainWindow> form;
};

// The window of a test's own child process, shown as the program shows it.
struct ChildWindow {
    ChildWindow(int& argc, char* argv[]) : application(argc, argv)
    {
        QApplication::setApplicationName(QStringLiteral("Brisolt"));
        form.showCentred();
        shown = QTest::qWaitForWindowExposed(&form);
    }
    QApplication application;
    // As the program does, before the window makes its colour view and words its texts.
    const bool colourViewsAccessible = (installColourTextAccessibility(), true);
    const bool languageChosen = (useUsersWindowLanguage(), true);
    FakeDialogs dialogs;
    MainWindow form{dialogs};
    bool shown = false;
};

// Runs the window in a process of its own that copies art and ends through "Выход" mid-render.
inline int runCopyThenExit()
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(copyArtThenExitArgument)});
    if (!child.waitForFinished(60'000))
        return -1;
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

}  // namespace brisolt::testing
