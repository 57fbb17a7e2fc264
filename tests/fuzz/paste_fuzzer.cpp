// Feeds arbitrary bytes to the colour view's paste: the first byte chooses the clipboard format,
// the view's own or HTML; the rest is the data. Whatever the parser takes must be consistent (one
// colour for each UTF-16 unit, every colour of its own opaque), and pasted into a view it must
// leave the view with a colour for each of its characters.
#include "ui/colour_view/colour_text_edit.h"
#include "ui/colour_view/colour_text_format.h"
#include "ui/colour_view/pasted_text.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace brisolt;

void check(bool holds)
{
    if (!holds)
        std::abort();
}

void checkConsistent(const PastedText& text)
{
    std::size_t units = 0;
    for (const PastedRun& run : text.runs)
        units += std::size_t(run.text.size());
    check(units == text.colours.size());
    for (const CharacterColours::Word colour : text.colours)
        check(CharacterColours::isAutomatic(colour) || (colour >> 24) == 0xFF);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "paste_fuzzer";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Fonts a page names that the machine lacks are each reported: thousands of lines a
        // second that say nothing of a fault.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return new QApplication(argc, argv);
    }();
    (void)application;

    if (size == 0)
        return 0;
    const bool ownFormat = data[0] % 2 == 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    auto* offered = new QMimeData;
    if (ownFormat) {
        const std::optional<PastedText> own = colourTextOf(bytes);
        if (own)
            checkConsistent(*own);
        offered->setData(QLatin1String(colourTextMimeType), bytes);
    } else {
        offered->setHtml(QString::fromUtf8(bytes));
    }
    if (const std::optional<PastedText> pasted = pastedRichText(*offered, QTextCharFormat()))
        checkConsistent(*pasted);

    static ColourTextEdit* view = new ColourTextEdit;
    view->setPlainText(QStringLiteral("ab\ncd"));
    view->moveCursor(QTextCursor::NextCharacter);
    QApplication::clipboard()->setMimeData(offered);
    view->paste();
    check(view->characterColours().size() == std::size_t(view->document()->characterCount()));
    view->undo();
    check(view->characterColours().size() == std::size_t(view->document()->characterCount()));
    // Qt's caches of fonts and glyphs are trimmed by timers, as in the program's event loop.
    QCoreApplication::processEvents();
    return 0;
}
