// Draws the window, frame and title bar included, after a colour render of its sample picture,
// into the PNG file named by its argument. Run on a display with a window manager
// (scripts/make-screenshot does).
#include "tests/ui/window_fixture.h"

#include <QComboBox>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_screenshot FILE.png\n");
        return 2;
    }
    QApplication application(argc, argv);
    brisolt::installColourTextAccessibility();
    QApplication::setApplicationName(QStringLiteral("Brisolt"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(BRISOLT_ICON)));
    brisolt::testing::FakeDialogs dialogs;
    brisolt::MainWindow form(dialogs);
    form.showCentred();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        return 1;
    form.colourTab.fontSize->setEditText(QStringLiteral("4"));
    QTest::mouseClick(form.colourTab.render, Qt::LeftButton);
    // The window manager draws the title bar of the active window once the render has returned.
    QTest::qWait(500);
    const QPixmap shot = form.screen()->grabWindow(0, form.frameGeometry().x(), form.frameGeometry().y(),
                                                   form.frameGeometry().width(), form.frameGeometry().height());
    return shot.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
