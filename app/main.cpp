#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/window_language.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The caption of message boxes and the task bar; the window's own caption differs.
    QApplication::setApplicationName(QStringLiteral("Brisolt"));
    QApplication::setApplicationVersion(QStringLiteral(BRISOLT_VERSION));
    // The name of the desktop entry, by which the desktop shows the window with its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(BRISOLT_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/" BRISOLT_APP_ID ".png")));

    QCommandLineParser arguments;
    arguments.setApplicationDescription(QStringLiteral("Turns a bitmap picture into character art."));
    arguments.addHelpOption();
    arguments.addVersionOption();
    arguments.addPositionalArgument(QStringLiteral("picture"), QStringLiteral("A picture to open on the colour tab."),
                                    QStringLiteral("[picture]"));
    arguments.process(app);
    // The window speaks the user's language where it has it, Russian otherwise, Qt's own dialogs
    // too; the command line's help above, like the converter's, stays in English.
    brisolt::useUsersWindowLanguage();

    brisolt::installColourTextAccessibility();
    brisolt::QtDialogs dialogs;
    brisolt::MainWindow window(dialogs);
    window.showCentred();
    // The desktop starts the program with the picture the user opened with it. It is loaded once
    // the event loop runs, so the window is drawn before a long load or an error report.
    if (const QStringList pictures = arguments.positionalArguments(); !pictures.isEmpty())
        QTimer::singleShot(0, &window, [&window, picture = pictures.constFirst()] {
            window.openPictureFile(window.colourTab.page, picture);
        });
    QApplication::exec();
    return 0;
}
