// Draws the window, frame and title bar included, after a colour render of its sample picture
// (or, given --black-and-white, on the black-and-white tab after a render of its own), into the
// PNG file named by its argument, in the language the environment asks for. Run on a display
// with a window manager (scripts/make-screenshot does).
#include "tests/ui/window_fixture.h"
#include "ui/window_language.h"

#include <QComboBox>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <string_view>

int main(int argc, char* argv[])
{
    const bool blackAndWhite = argc == 3 && std::string_view(argv[1]) == "--black-and-white";
    if (argc != 2 && !blackAndWhite) {
        std::fprintf(stderr, "usage: window_screenshot [--black-and-white] FILE.png\n");
        return 2;
    }
    QApplication application(argc, argv);
    brisolt::useUsersWindowLanguage();
    brisolt::installColourTextAccessibility();
    QApplication::setApplicationName(QStringLiteral("Brisolt"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(BRISOLT_ICON)));
    brisolt::testing::FakeDialogs dialogs;
    brisolt::MainWindow form(dialogs);
    form.showCentred();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        return 1;
    if (blackAndWhite) {
        form.pages->setCurrentWidget(form.bwTab.page);
        QTest::mouseClick(form.bwTab.render, Qt::LeftButton);
    } else {
        form.colourTab.fontSize->setEditText(QStringLiteral("4"));
        QTest::mouseClick(form.colourTab.render, Qt::LeftButton);
    }
    // The window manager draws the title bar of the active window once the render has returned.
    QTest::qWait(500);
    const QPixmap shot = form.screen()->grabWindow(0, form.frameGeometry().x(), form.frameGeometry().y(),
                                                   form.frameGeometry().width(), form.frameGeometry().height());
    return shot.save(QString::fromLocal8Bit(argv[argc - 1])) ? 0 : 1;
}
