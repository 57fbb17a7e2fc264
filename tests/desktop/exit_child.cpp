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
    TForm1& form = window.form;
    form.Image1->setBitmap(filled(4, 2, Qt::red));
    form.Button1->click();
    form.re1->selectAll();
    form.N1->trigger();

    form.Image1->setBitmap(manyColours(400, 400));
    afterFirstInsertion(&form, form.re1->document(), [&form] { form.Button5->click(); });
    form.re1->clear();
    form.Button1->click();
    return 3;
}

}  // namespace brisolt::testing
