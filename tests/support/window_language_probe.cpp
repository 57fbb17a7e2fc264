/*
 * Builds a main window in the user's language and writes three strings to standard output as
 * UTF-8, one a line.
 */
#include "tests/support/window_language_probe.h"

#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/window_language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPushButton>

#include <cstdio>

namespace brisolt::testing {

int printWindowLanguage()
{
    // Comes before the window is built, so that its captions are made in the chosen language.
    useUsersWindowLanguage();
    QtDialogs dialogs;
    const MainWindow window(dialogs);
    const QString lines[] = {windowLanguageFor(QLocale::system().uiLanguages()), window.colourTab.openPicture->text(),
                             QCoreApplication::translate("QFileDialog", "&Open")};
    for (const QString& line : lines)
        std::printf("%s\n", line.toUtf8().constData());
    return 0;
}

}  // namespace brisolt::testing
