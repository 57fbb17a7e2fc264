// Saving a colour render as RTF through the window's save command, against Qt writing the same
// document as HTML.
#include "bench/report.h"
#include "bench/window_harness.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

using namespace brisolt;
using namespace brisolt::bench;

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brisolt"));
    const int runs = argc >= 2 ? std::atoi(argv[1]) : 3;

    ShownWindow window;
    TForm1& form = *window.form;
    form.Image1->setBitmap(syntheticPhoto(640, 480));
    window.showColourTab();
    form.Button1->click();
    QApplication::processEvents();

    QTemporaryDir folder;
    window.dialogs.saveAs = folder.filePath(QStringLiteral("render.doc"));
    const double rtf = bestSeconds(runs, [&] { form.Button3->click(); });
    qsizetype htmlBytes = 0;
    const double html = bestSeconds(runs, [&] { htmlBytes = form.re1->document()->toHtml().size(); });

    const std::string figures = format("RTF save %.3f s (%.1f MB), toHtml() %.3f s (%.1f M characters);", rtf,
                                       QFileInfo(window.dialogs.saveAs).size() / 1e6, html, htmlBytes / 1e6);
    return reportAtMost("5 RTF save of a 640x480 colour render", figures, rtf / html, 1.5) ? 0 : 1;
}
