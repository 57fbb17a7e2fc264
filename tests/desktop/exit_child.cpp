/*
 * Copies a small render's art, then clicks the exit button from inside a larger render, so the
 * last return is reached only if that click did not end the process.
 */
#include "tests/desktop/exit_child.h"

#include "tests/desktop/desktop_fixture.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace brisolt::testing {

int copyArtThenExit(int argc, char* argv[])
{
    ChildWindow window(argc, argv);
    if (!window.shown)
        return 2;
    MainWindow& form = window.form;
    form.colourTab.picture->setBitmap(filled(4, 2, Qt::red));
    form.colourTab.render->click();
    form.colourTab.view->selectAll();
    form.colourTab.viewMenu.copy->trigger();

    form.colourTab.picture->setBitmap(manyColours(400, 400));
    // Set up before the render is clicked, because the render runs inside that click.
    afterFirstInsertion(&form, form.colourTab.view->document(), [&form] { form.colourTab.exit->click(); });
    form.colourTab.view->clear();
    form.colourTab.render->click();
    return 3;
}

}  // namespace brisolt::testing
