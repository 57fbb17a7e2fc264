// The colour view against the plain view of the same toolkit: a colour render of a picture of
// random colours against the black-and-white render of the same picture (time and peak memory
// over the empty window), a screenful painted after a jump into the art and a character typed
// in its middle against a plain text editor holding the same text, a colour render of a
// 6000 x 4000 photo within 4 GB, a user's commands on the art (selecting, copying, pasting,
// undoing, paging, saving) against the same commands on the plain view holding the same text, and
// a line of millions of characters pasted, painted, gone through and typed into against Qt's
// plain editor.
//
// Every case runs in a fresh process of this program (an argument names the case), so that its
// peak memory is its own; the parent runs each case a few times and prints one line per target.
#include "bench/report.h"
#include "bench/window_harness.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>

using namespace brisolt;
using namespace brisolt::bench;

namespace {

constexpr std::int64_t GiB = std::int64_t(1) << 30;

// Every pixel a colour of its own, at random: the most a colour view can be asked to keep.
QImage randomColours(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(20261216);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = 0xFF000000u | (random() & 0xFFFFFF);
    }
    return image;
}

class FixedMemory : public AvailableMemory {
public:
    explicit FixedMemory(std::int64_t bytes) : bytes_(bytes) {}
    std::optional<std::int64_t> bytes() const override { return bytes_; }

private:
    std::int64_t bytes_;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// ---- The cases, each run in a child process ----

Figures emptyWindow()
{
    ShownWindow window;
    window.showColourTab();
    return {{"peak_kib", double(peakMemoryKiB())}};
}

// A render through its button, from the click to the last row shown.
Figures render(bool colour, int width, int height, std::optional<std::int64_t> memory)
{
    const FixedMemory fixed(memory.value_or(0));
    ShownWindow window(memory ? &fixed : nullptr);
    MainWindow& form = *window.form;
    window.showPicture(colour, randomColours(width, height));
    const auto start = WallClock::now();
    (colour ? form.colourTab.render : form.bwTab.render)->click();
    // What the render left to show is painted as the window paints it.
    QApplication::processEvents();
    const double seconds = secondsSince(start);
    const QPlainTextEdit& view = colour ? static_cast<QPlainTextEdit&>(*form.colourTab.view) : *form.bwTab.view;
    const int characters = view.document()->characterCount() - 1;
    return {{"seconds", seconds}, {"peak_kib", double(peakMemoryKiB())}, {"characters", double(characters)}};
}

// The colour art rendered through the window, and a plain text editor of the same size and font
// holding the same text, both shown.
struct TwoViews {
    TwoViews(int width, int height)
    {
        window.form->colourTab.picture->setBitmap(randomColours(width, height));
        window.showColourTab();
        window.form->colourTab.render->click();
        QApplication::processEvents();
        plain.setLineWrapMode(QPlainTextEdit::NoWrap);
        // The look the render typed the art in.
        QTextCursor art(window.form->colourTab.view->document());
        art.setPosition(2);
        plain.setFont(art.charFormat().font());
        plain.resize(window.form->colourTab.view->size());
        plain.setPlainText(window.form->colourTab.view->toPlainText());
        plain.show();
        QApplication::processEvents();
    }
    QPlainTextEdit& colour() { return *window.form->colourTab.view; }

    ShownWindow window;
    QPlainTextEdit plain;
};

// Scrolls to a place in the art, given as fractions of the scroll ranges.
void jump(QPlainTextEdit& view, double down, double across)
{
    view.verticalScrollBar()->setValue(int(view.verticalScrollBar()->maximum() * down));
    view.horizontalScrollBar()->setValue(int(view.horizontalScrollBar()->maximum() * across));
}

// The time a command takes from its key (or button) to the view painted with what it did.
double secondsToPainted(QPlainTextEdit& view, const std::function<void()>& command)
{
    const auto start = WallClock::now();
    command();
    QApplication::processEvents();
    view.viewport()->repaint();
    return secondsSince(start);
}

// A screenful painted after each of several jumps into the middle of the art: the rows there are
// laid out and painted for the first time.
Figures scrolling(int width, int height)
{
    TwoViews views(width, height);
    Figures figures;
    for (const auto& [name, view] : {std::pair<const char*, QPlainTextEdit*>{"colour", &views.colour()},
                                     std::pair<const char*, QPlainTextEdit*>{"plain", &views.plain}}) {
        std::vector<double> paints;
        for (const double down : {0.35, 0.42, 0.5, 0.57, 0.64}) {
            jump(*view, down, 0.5);
            const auto start = WallClock::now();
            view->viewport()->repaint();
            paints.push_back(secondsSince(start));
        }
        figures[std::string(name) + "_ms"] = median(paints) * 1000;
    }
    return figures;
}

// A character typed in the middle of the art, from the key to the view painted with it.
Figures typing(int width, int height)
{
    TwoViews views(width, height);
    Figures figures;
    for (const auto& [name, view] : {std::pair<const char*, QPlainTextEdit*>{"colour", &views.colour()},
                                     std::pair<const char*, QPlainTextEdit*>{"plain", &views.plain}}) {
        view->setFocus();
        std::vector<double> typed;
        for (int row = height / 2 - 3; row < height / 2 + 4; ++row) {
            QTextCursor cursor(view->document()->findBlockByNumber(row + 1));
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, width / 2);
            view->setTextCursor(cursor);
            view->ensureCursorVisible();
            view->viewport()->repaint();
            const auto start = WallClock::now();
            QTest::keyClick(view, Qt::Key_X);
            view->viewport()->repaint();
            typed.push_back(secondsSince(start));
        }
        figures[std::string(name) + "_ms"] = median(typed) * 1000;
    }
    return figures;
}

// A user's commands on art of random colours, one after the other, in the colour view or in the
// window's plain view holding the same text in the same look: each timed from its key (or
// button) to the view painted, and the process's memory after it.
Figures commands(bool colourView, int width, int height)
{
    ShownWindow window;
    MainWindow& form = *window.form;
    form.colourTab.picture->setBitmap(randomColours(width, height));
    window.showColourTab();
    form.colourTab.render->click();
    QApplication::processEvents();
    QPlainTextEdit* view = form.colourTab.view;
    if (!colourView) {
        QTextCursor art(form.colourTab.view->document());
        art.setPosition(2);
        form.bwTab.view->setFont(art.charFormat().font());
        form.bwTab.view->setPlainText(form.colourTab.view->toPlainText());
        form.colourTab.view->clear();
        window.showBlackAndWhiteTab();
        view = form.bwTab.view;
    }
    QTemporaryDir folder;
    view->setFocus();
    QApplication::processEvents();
    const long baseKiB = residentMemoryKiB();
    Figures figures;
    const auto timed = [&](const char* name, const std::function<void()>& command) {
        figures[std::string(name) + "_ms"] = secondsToPainted(*view, command) * 1000;
        figures[std::string(name) + "_kib"] = double(residentMemoryKiB() - baseKiB);
    };
    timed("select_all", [&] { QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier); });
    timed("extend", [&] { QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier); });
    timed("copy", [&] { QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier); });
    view->moveCursor(QTextCursor::Start);
    timed("page_down", [&] { QTest::keyClick(view, Qt::Key_PageDown); });
    QString megabyte;
    while (megabyte.size() < 1 << 20)
        megabyte += QString(99, u'p') + u'\n';
    QApplication::clipboard()->setText(megabyte);
    view->moveCursor(QTextCursor::End);
    timed("paste", [&] { QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier); });
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Delete);
    QApplication::processEvents();
    timed("undo_delete_all", [&] { QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier); });
    window.dialogs.saveAs = folder.filePath(colourView ? QStringLiteral("art.rtf") : QStringLiteral("art.txt"));
    timed("save", [&] { (colourView ? form.colourTab.saveText : form.bwTab.saveText)->click(); });
    figures["saved_bytes"] = double(QFileInfo(window.dialogs.saveAs).size());
    figures["characters"] = view->document()->characterCount();
    return figures;
}

// One line of `characters` characters pasted at the start of an empty view (from the view's own
// clipboard format, every character a colour of its own, or as plain text), a repaint with the
// line scrolled to its middle, the caret moved to its end, and a character typed there: each
// from its key to the view painted. In the colour view or in Qt's plain editor of the same size
// and font.
Figures longLine(const std::string& view, int characters)
{
    std::unique_ptr<QPlainTextEdit> edit;
    if (view == "plain")
        edit = std::make_unique<QPlainTextEdit>();
    else
        edit = std::make_unique<ColourTextEdit>();
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setFont(QFont(QStringLiteral("Courier New"), 10));
    edit->resize(800, 600);
    edit->show();
    edit->setFocus();
    QApplication::processEvents();

    QString line(characters, Qt::Uninitialized);
    std::mt19937 random(20261218);
    for (QChar& character : line)
        character = QChar(char16_t(u'!' + random() % 90));
    if (view == "colour-own") {
        // What a colour view copies of such a line.
        ColourTextEdit source;
        QTextCursor end(source.document());
        std::vector<CharacterColours::Word> colours(static_cast<std::size_t>(characters));
        for (CharacterColours::Word& colour : colours)
            colour = CharacterColours::ofRgb(random() & 0xFFFFFF);
        source.insertColoured(end, line, colours, QTextCharFormat());
        source.selectAll();
        source.copy();
    } else {
        QApplication::clipboard()->setText(line);
    }
    line.clear();
    QApplication::processEvents();

    Figures figures;
    const auto timed = [&](const char* name, const std::function<void()>& command) {
        figures[std::string(name) + "_s"] = secondsToPainted(*edit, command);
    };
    timed("paste", [&] { QTest::keyClick(edit.get(), Qt::Key_V, Qt::ControlModifier); });
    timed("paint", [&] { jump(*edit, 0, 0.5); });
    timed("end", [&] { QTest::keyClick(edit.get(), Qt::Key_End); });
    timed("type", [&] { QTest::keyClick(edit.get(), Qt::Key_X); });
    figures["characters"] = edit->document()->characterCount();
    return figures;
}

int runCase(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installColourTextAccessibility();
    QApplication::setApplicationName(QStringLiteral("Brisolt"));
    const std::string name = argv[1];
    const int width = argc >= 4 ? std::atoi(argv[2]) : 0;
    const int height = argc >= 4 ? std::atoi(argv[3]) : 0;
    std::optional<std::int64_t> memory;
    if (argc >= 5 && std::strncmp(argv[4], "memory=", 7) == 0)
        memory = std::atoll(argv[4] + 7) * GiB;
    Figures figures;
    if (name == "empty")
        figures = emptyWindow();
    else if (name == "colour-render" || name == "bw-render")
        figures = render(name == "colour-render", width, height, memory);
    else if (name == "scroll")
        figures = scrolling(width, height);
    else if (name == "type")
        figures = typing(width, height);
    else if (name == "long-line")
        figures = longLine(argv[2], std::atoi(argv[3]));
    else if (name == "colour-commands" || name == "plain-commands")
        figures = commands(name == "colour-commands", width, height);
    else
        return 2;
    printFigures(figures);
    return 0;
}

// ---- The parent: runs the cases and prints the target lines ----

Figures bestOf(int runs, const std::vector<std::string>& arguments, const std::vector<std::string>& launcher = {})
{
    Figures best;
    for (int i = 0; i < runs; ++i) {
        for (const auto& [key, value] : runChild(arguments, launcher)) {
            if (!best.count(key) || value < best[key])
                best[key] = value;
        }
    }
    return best;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc >= 2 && !std::isdigit(static_cast<unsigned char>(argv[1][0])))
        return runCase(argc, argv);
    const int runs = argc >= 2 ? std::atoi(argv[1]) : 3;
    bool pass = true;

    // On the offscreen platform, and in the real window on a virtual X display with the
    // accessibility bus on, as on a desktop where assistive technology runs.
    const std::vector<std::string> accessible = {
        "xvfb-run", "-a", "-s", "-screen 0 1600x1000x24", "dbus-run-session", "--", "env",
        "QT_QPA_PLATFORM=xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"};
    for (const auto& [where, launcher] : {std::pair<std::string, std::vector<std::string>>{"", {}},
                                          std::pair<std::string, std::vector<std::string>>{", a11y", accessible}}) {
        const Figures empty = bestOf(runs, {"empty"}, launcher);
        const Figures colour = bestOf(runs, {"colour-render", "1920", "1080"}, launcher);
        const Figures bw = bestOf(runs, {"bw-render", "1920", "1080"}, launcher);
        pass &= reportAtMost("1 colour render 1920x1080 against bw" + where,
                             format("colour %.3f s, black and white %.3f s;", colour.at("seconds"), bw.at("seconds")),
                             colour.at("seconds") / bw.at("seconds"), 2.0);
        const double colourMiB = (colour.at("peak_kib") - empty.at("peak_kib")) / 1024;
        const double bwMiB = (bw.at("peak_kib") - empty.at("peak_kib")) / 1024;
        pass &= reportAtMost("2 the same, memory" + where,
                             format("over the empty window's %.0f MiB: colour %.1f MiB, black and white %.1f MiB;",
                                    empty.at("peak_kib") / 1024, colourMiB, bwMiB),
                             colourMiB / bwMiB, 2.0);
    }

    const Figures scroll = bestOf(runs, {"scroll", "1920", "1080"});
    pass &= reportAtMost("3 a screenful after a jump into the art",
                         format("colour view %.1f ms, plain view %.1f ms;", scroll.at("colour_ms"), scroll.at("plain_ms")),
                         scroll.at("colour_ms") / scroll.at("plain_ms"), 2.0);
    const Figures typed = bestOf(runs, {"type", "1920", "1080"});
    pass &= reportAtMost("4 a character typed in the art's middle",
                         format("colour view %.1f ms, plain view %.1f ms;", typed.at("colour_ms"), typed.at("plain_ms")),
                         typed.at("colour_ms") / typed.at("plain_ms"), 2.0);

    // In the real window only: X11's primary selection takes a copy at every change of the
    // selection, which the offscreen platform has none of.
    const Figures colourCommands = bestOf(runs, {"colour-commands", "1920", "1080"}, accessible);
    const Figures plainCommands = bestOf(runs, {"plain-commands", "1920", "1080"}, accessible);
    int number = 6;
    for (const char* command : {"select_all", "extend", "copy", "page_down", "paste", "undo_delete_all", "save"}) {
        const std::string name = command;
        const double colourMs = colourCommands.at(name + "_ms");
        const double plainMs = plainCommands.at(name + "_ms");
        const double colourMiB = colourCommands.at(name + "_kib") / 1024;
        const double plainMiB = plainCommands.at(name + "_kib") / 1024;
        // A save writes files of very different sizes: an RTF colour table entry alone is
        // about 23 bytes a colour.
        const std::string saved =
            name == "save" ? format(" (%.1f MB against %.1f MB)", colourCommands.at("saved_bytes") / 1e6,
                                    plainCommands.at("saved_bytes") / 1e6)
                           : std::string();
        pass &= reportAtMost(format("%d %s in the art, a11y", number++, command),
                             format("colour view %.1f ms, +%.1f MiB; plain view %.1f ms, +%.1f MiB%s;", colourMs,
                                    colourMiB, plainMs, plainMiB, saved.c_str()),
                             colourMs / plainMs, 2.0);
    }

    // One line of a million characters and more: each step costs what Qt's plain editor costs,
    // within twice. Qt's own layout makes these seconds long; one run of each.
    for (const int characters : {1'000'000, 4'000'000, 16'000'000}) {
        const std::string count = std::to_string(characters);
        const Figures plain = runChild({"long-line", "plain", count});
        const Figures ownFormat = runChild({"long-line", "colour-own", count});
        const Figures plainText = runChild({"long-line", "colour-plain", count});
        pass &= reportAtMost(format("10 a line of %s characters pasted, own format", count.c_str()),
                             format("colour view %.2f s, plain view (plain text) %.2f s;", ownFormat.at("paste_s"),
                                    plain.at("paste_s")),
                             ownFormat.at("paste_s") / plain.at("paste_s"), 2.0);
        pass &= reportAtMost("10 the same pasted as plain text",
                             format("colour view %.2f s, plain view %.2f s;", plainText.at("paste_s"), plain.at("paste_s")),
                             plainText.at("paste_s") / plain.at("paste_s"), 2.0);
        for (const char* step : {"paint", "end", "type"}) {
            const std::string key = std::string(step) + "_s";
            const double colour = std::max(ownFormat.at(key), plainText.at(key));
            pass &= reportAtMost(format("10 that line: %s", step),
                                 format("colour view %.2f s, plain view %.2f s;", colour, plain.at(key)),
                                 colour / plain.at(key), 2.0);
        }
    }

    for (const auto& [where, launcher] : {std::pair<std::string, std::vector<std::string>>{"", {}},
                                          std::pair<std::string, std::vector<std::string>>{", a11y", accessible}}) {
        const Figures large = runChild({"colour-render", "6000", "4000", "memory=4"}, launcher);
        const double expected = 4000.0 * 6001;
        pass &= reportAtLeast("5 colour render 6000x4000 within 4 GB" + where,
                              format("%.0f of %.0f characters in %.1f s, peak %.0f MiB;", large.at("characters"),
                                     expected, large.at("seconds"), large.at("peak_kib") / 1024),
                              large.at("characters") / expected * 100, 100, "% rendered");
    }
    return pass ? 0 : 1;
}
