#include "dialogs.h"
#include "main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The caption of message boxes and the task bar; the window's own caption differs.
    QApplication::setApplicationName(QStringLiteral("Brisolt"));

    brisolt::QtDialogs dialogs;
    brisolt::TForm1 Form1(dialogs);
    Form1.showCentred();
    QApplication::exec();
    return 0;
}
