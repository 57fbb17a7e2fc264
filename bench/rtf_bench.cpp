// Saving a colour render as RTF through the window's save command, against Qt writing the same
// coloured text as HTML from a rich document that holds it.
#include "bench/report.h"
#include "bench/window_harness.h"
#include "ui/colour_view/colour_view_runs.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The view's text as a rich document: each run in a character format with its look and colour.
class RichDocumentOfRuns : public brisolt::StyledRunSink {
public:
    // The cursor starts at the beginning of the document and moves past whatever it inserts, so
    // the runs land in the order the walk hands them on.
    explicit RichDocumentOfRuns(QTextDocument& document) : cursor_(&document) {}
    void text(QStringView text, const brisolt::RunFormat& format) override
    {
        cursor_.insertText(text.toString(), charFormatOf(format));
    }
    void paragraphBreak(const brisolt::RunFormat& format) override
    {
        // The new block takes the run's character format too, so an empty paragraph still has a
        // face and size.
        cursor_.insertBlock(QTextBlockFormat(), charFormatOf(format));
    }

private:
    static QTextCharFormat charFormatOf(const brisolt::RunFormat& format)
    {
        QTextCharFormat charFormat;
        charFormat.setFontFamilies({format.face.family});
        charFormat.setFontPointSize(format.pointSize);
        charFormat.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
        // Without a colour the foreground stays unset, and the document's default text colour
        // applies.
        if (format.colour)
            charFormat.setForeground(QColor(*format.colour));
        return charFormat;
    }
    QTextCursor cursor_;
};

}  // namespace

using namespace brisolt;
using namespace brisolt::bench;

int main(int argc, char* argv[])
{
    // QApplication picks its platform plugin while it is constructed, so this has to be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installColourTextAccessibility();
    QApplication::setApplicationName(QStringLiteral("Brisolt"));
    const int runs = argc >= 2 ? std::atoi(argv[1]) : 3;

    ShownWindow window;
    MainWindow& form = *window.form;
    form.colourTab.picture->setBitmap(syntheticPhoto(640, 480));
    window.showColourTab();
    form.colourTab.render->click();
    QApplication::processEvents();

    QTemporaryDir folder;
    // Each timed click saves to this one name without a question, and the folder deletes itself
    // with the file when main returns.
    window.dialogs.saveAs = folder.filePath(QStringLiteral("render.doc"));
    const double rtf = bestSeconds(runs, [&] { form.colourTab.saveText->click(); });
    QTextDocument rich;
    RichDocumentOfRuns filling(rich);
    // The rich document is filled before the clock starts, so the HTML time covers the writing
    // alone.
    ColourViewRuns(*form.colourTab.view->document(), form.colourTab.view->characterColours(), std::nullopt)
        .walk(filling);
    qsizetype htmlBytes = 0;
    // toHtml() gives a QString, whose size() counts UTF-16 units; the figure prints them as
    // characters.
    const double html = bestSeconds(runs, [&] { htmlBytes = rich.toHtml().size(); });

    const std::string figures = format("RTF save %.3f s (%.1f MB), toHtml() %.3f s (%.1f M characters);", rtf,
                                       QFileInfo(window.dialogs.saveAs).size() / 1e6, html, htmlBytes / 1e6);
    // The exit status carries the verdict: 0.30 s against 0.25 s is a ratio of 1.20 and exits 0,
    // while 0.40 s gives 1.60 and exits 1.
    return reportAtMost("5 RTF save of a 640x480 colour render", figures, rtf / html, 1.5) ? 0 : 1;
}
