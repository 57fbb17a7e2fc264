/*
 * Prints the clipboard's text as a second program sees it; status 2 means its window never became
 * active, 3 that no text came in time.
 */
#include "tests/desktop/clipboard_reader.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWidget>

#include <cstdio>

namespace brisolt::testing {

int readClipboard(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(200, 100);
    window.show();
    if (!QTest::qWaitForWindowActive(&window))
        return 2;
    QString text;
    const bool read = QTest::qWaitFor(
        [&] {
            // Kept from the poll, so the printed text is the one that ended the wait.
            text = QApplication::clipboard()->text();
            return !text.isEmpty();
        },
        10'000);
    std::printf("%s", qPrintable(text));
    return read ? 0 : 3;
}

}  // namespace brisolt::testing
