// The renders through the real window, each against the view taking the same text at once:
// time, peak memory and how soon input is handled while they run.
//
// Every case runs in a fresh process of this program (an argument names the case), so that
// its peak memory is its own; the parent runs each case a few times, keeps the best figures
// and prints one line per target.
#include "bench/input_probe.h"
#include "bench/report.h"
#include "bench/window_harness.h"

#include "documents/typed_text.h"  // textOfTyped
#include "engine/bw_render.h"
#include "engine/stand_ins.h"
#include "engine/text_to_integer.h"
#include "pictures/image_pixels.h"
#include "ui/adapters/plain_view_adapter.h"  // setFontSizeOf

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include <cstring>
#include <string>

using namespace brisolt;
using namespace brisolt::bench;

namespace {

// ---- What the render types, made without the window ----

// The black-and-white render's text of a picture, with the window's ramp and thresholds.
QString blackAndWhiteText(const MainWindow& form, const QImage& picture)
{
    const auto field = [](const QLineEdit* edit) { return StoredField(edit->text().toStdString()); };
    const auto& edits = form.bwTab.rampFields;
    const StoredField ramp[] = {field(edits[0]), field(edits[1]), field(edits[2]), field(edits[3]), field(edits[4])};
    const RampFields fields{&ramp[0], &ramp[1], &ramp[2], &ramp[3], &ramp[4]};
    const StoredField fontSize(form.bwTab.fontSize->currentText().toStdString());
    const ImagePixels pixels(picture);
    TypedText collector;
    IdlePump pump;
    renderBlackAndWhite(
        {.picture = pixels, .view = collector, .rampFields = fields, .fontSize = fontSize, .pump = pump},
        form.rampThresholds);
    return textOfTyped(collector.text);
}

// A digest of the colour view's text and colours, so two processes can show they made the same.
double digestOfColourView(const ColourTextEdit& view)
{
    QString all = view.toPlainText();
    const CharacterColours& colours = view.characterColours();
    for (std::size_t i = 0; i < colours.size(); ++i)
        all += QChar(char16_t(colours.at(i) ^ (colours.at(i) >> 16)));
    return digestOf(all);
}

// ---- The cases, each run in a child process ----

struct Case {
    int width = 0;
    int height = 0;
    bool probe = false;
    int escapeAfterMs = -1;
};

// The plain view takes the render's text in one cursor insertion at its end, and is painted.
Figures insertBlackAndWhite(const Case& c)
{
    ShownWindow window;
    window.showBlackAndWhiteTab();
    QPlainTextEdit* view = window.form->bwTab.view;
    const QString text = blackAndWhiteText(*window.form, syntheticPhoto(c.width, c.height));
    setFontSizeOf(view, textToInteger(window.form->bwTab.fontSize->currentText().toStdString()));

    const auto start = WallClock::now();
    QTextCursor cursor = view->textCursor();
    cursor.movePosition(QTextCursor::End);
    view->document()->setUndoRedoEnabled(false);
    cursor.insertText(text);
    view->document()->setUndoRedoEnabled(true);
    view->setTextCursor(cursor);
    window.form->repaint();
    const double seconds = secondsSince(start);
    return {{"seconds", seconds}, {"digest", digestOf(view->toPlainText())}, {"peak_kib", double(peakMemoryKiB())}};
}

// The colour view, hidden, takes the render's text and colours in one batch, then is shown and
// painted.
Figures buildColourDocument(const Case& c)
{
    ShownWindow window;
    window.showColourTab();
    ColourTextEdit* view = window.form->colourTab.view;
    const QImage picture = syntheticPhoto(c.width, c.height);
    const char32_t art = firstCharacter(window.form->colourTab.artCharacter->text().toStdString());
    setFontSizeOf(view, textToInteger(window.form->colourTab.fontSize->currentText().toStdString()));

    const auto start = WallClock::now();
    QString text;
    std::vector<ColourTextEdit::Colour> colours;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const ColourTextEdit::Colour colour = CharacterColours::ofRgb(line[x] & 0xFFFFFF);
            if (x == 0) {
                text += QChar::ParagraphSeparator;
                colours.push_back(colour);
            }
            const qsizetype before = text.size();
            appendCodePoint(text, art);
            colours.insert(colours.end(), std::size_t(text.size() - before), colour);
        }
    }
    // Hidden, with its scroll bars held on as a render holds them, so that no bar appearing
    // has Qt lay the text out again.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->hide();
    QTextCursor cursor = view->textCursor();
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat look = cursor.charFormat();
    look.setFont(view->font(), QTextCharFormat::FontPropertiesAll);
    view->insertColoured(cursor, text, colours, look);
    view->setTextCursor(cursor);
    view->show();
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    window.form->repaint();
    const double seconds = secondsSince(start);
    return {{"seconds", seconds}, {"digest", digestOfColourView(*view)}, {"peak_kib", double(peakMemoryKiB())}};
}

void addProbeFigures(Figures& figures, const InputProbe& probe)
{
    figures["probes"] = static_cast<double>(probe.delaysMs().size());
    figures["delay_max_ms"] = percentile(probe.delaysMs(), 1.0);
    figures["delay_p99_ms"] = percentile(probe.delaysMs(), 0.99);
    figures["delay_max_posted_at_s"] = probe.longestWaitPostedAtS();
}

// Runs a render through its button and paints what it shows; with a probe, input arrives
// all the while (and Esc, if asked).
Figures renderThroughWindow(const Case& c, bool colour)
{
    ShownWindow window;
    MainWindow& form = *window.form;
    window.showPicture(colour, syntheticPhoto(c.width, c.height));
    QPushButton* button = colour ? form.colourTab.render : form.bwTab.render;
    // The window itself holds the focus, so that Esc reaches it, as after a click on the
    // button that is then disabled.
    form.setFocus();

    InputProbe probe(&form, form.colourTab.statusPanels[0]);
    if (c.escapeAfterMs >= 0)
        probe.postEscapeAfter(std::chrono::milliseconds(c.escapeAfterMs));
    if (c.probe)
        probe.start();
    const auto start = WallClock::now();
    button->click();
    const auto returned = WallClock::now();
    // Back in the event loop, the window handles the input that waited, in the order it came,
    // and paints what the render left to show.
    QApplication::processEvents();
    const double seconds = secondsSince(start);

    Figures figures{{"seconds", seconds}, {"peak_kib", double(peakMemoryKiB())}};
    // Input still waiting is handled first: the digests below take a while, and they are the
    // benchmark's own work, not the window's.
    if (c.probe) {
        probe.stop();
        addProbeFigures(figures, probe);
        figures["delay_max_in_render_ms"] = probe.longestWaitHandledBeforeMs(returned);
    }
    if (colour)
        figures["digest"] = digestOfColourView(*form.colourTab.view);
    else
        figures["digest"] = digestOf(form.bwTab.view->toPlainText());
    if (c.escapeAfterMs >= 0) {
        figures["escape_posted"] = probe.escapePosted();
        figures["escape_to_return_ms"] = std::chrono::duration<double, std::milli>(returned - probe.escapePostedAt()).count();
        figures["rows_rendered"] = form.colourTab.view->document()->blockCount() - 1;
    }
    return figures;
}

int runCase(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installColourTextAccessibility();
    QApplication::setApplicationName(QStringLiteral("Brisolt"));
    const std::string name = argv[1];
    Case c;
    c.width = std::atoi(argv[2]);
    c.height = std::atoi(argv[3]);
    for (int i = 4; i < argc; ++i) {
        if (std::strcmp(argv[i], "probe") == 0)
            c.probe = true;
        else if (std::strncmp(argv[i], "escape=", 7) == 0)
            c.escapeAfterMs = std::atoi(argv[i] + 7);
    }
    Figures figures;
    if (name == "bw-insert")
        figures = insertBlackAndWhite(c);
    else if (name == "bw-render")
        figures = renderThroughWindow(c, false);
    else if (name == "colour-build")
        figures = buildColourDocument(c);
    else if (name == "colour-render")
        figures = renderThroughWindow(c, true);
    else
        return 2;
    printFigures(figures);
    return 0;
}

// ---- The parent: runs the cases and prints the target lines ----

// A case run against its reference in turns, `pairs` times, so that whatever else the machine
// does weighs on both alike: each pair's figures, the reference's first.
std::vector<std::pair<Figures, Figures>> interleaved(int pairs, const std::vector<std::string>& reference,
                                                     const std::vector<std::string>& measured)
{
    std::vector<std::pair<Figures, Figures>> runs;
    for (int i = 0; i < pairs; ++i) {
        Figures first = runChild(reference);
        runs.emplace_back(std::move(first), runChild(measured));
    }
    return runs;
}

// The ratio of a figure, measured against reference, in each pair.
std::vector<double> ratiosOf(const std::vector<std::pair<Figures, Figures>>& runs, const std::string& key)
{
    std::vector<double> ratios;
    for (const auto& [reference, measured] : runs)
        ratios.push_back(measured.at(key) / reference.at(key));
    return ratios;
}

// A figure of several runs of one case.
std::vector<double> valuesOf(const std::vector<Figures>& runs, const std::string& key)
{
    std::vector<double> values;
    for (const Figures& figures : runs)
        values.push_back(figures.at(key));
    return values;
}

std::vector<Figures> repeated(int count, const std::vector<std::string>& arguments)
{
    std::vector<Figures> runs;
    for (int i = 0; i < count; ++i)
        runs.push_back(runChild(arguments));
    return runs;
}

std::string sizeText(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

bool sameDocument(const Figures& a, const Figures& b, const std::string& what)
{
    if (a.at("digest") == b.at("digest"))
        return true;
    std::printf("%s: the window's render and the reference differ in text or colours  FAIL\n", what.c_str());
    return false;
}

bool sameDocuments(const std::vector<std::pair<Figures, Figures>>& runs, const std::string& what)
{
    return std::all_of(runs.begin(), runs.end(),
                       [&](const auto& run) { return sameDocument(run.second, run.first, what); });
}

// The longest wait for input in each of several runs: the verdict on their median.
bool reportResponsiveness(const std::string& what, const std::vector<Figures>& probed)
{
    const Spread worst = spreadOf(valuesOf(probed, "delay_max_ms"));
    const Spread p99 = spreadOf(valuesOf(probed, "delay_p99_ms"));
    return reportAtMost("3 input during " + what,
                        format("longest wait for input %.1f ms, median of runs%s; p99 %.1f ms;", worst.median,
                               spreadText(worst, probed.size()).c_str(), p99.median),
                        worst.median / 100.0, 1.0);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc >= 4)
        return runCase(argc, argv);

    // Each verdict rests on the median of several runs, a case against its reference in turns:
    // the best of each apart, or a single run, flipped between PASS and FAIL on a busy machine.
    const int runs = argc >= 2 ? std::atoi(argv[1]) : 3;
    const int pairs = 2 * runs + 1;
    bool pass = true;

    // Target 1: black-and-white at 1920 x 1080, view visible.
    {
        const auto bw = interleaved(pairs, {"bw-insert", "1920", "1080"}, {"bw-render", "1920", "1080"});
        pass &= sameDocuments(bw, "black-and-white 1920x1080");
        const Spread ratio = spreadOf(ratiosOf(bw, "seconds"));
        pass &= reportAtMost("1 black-and-white render 1920x1080, shown",
                             format("window against one insertion, median of pairs%s, last pair %.3f s against %.3f s;",
                                    spreadText(ratio, bw.size()).c_str(), bw.back().second.at("seconds"),
                                    bw.back().first.at("seconds")),
                             ratio.median, 2.0);
        const std::vector<Figures> probed = repeated(pairs, {"bw-render", "1920", "1080", "probe"});
        for (const Figures& figures : probed)
            pass &= sameDocument(figures, bw.front().first, "black-and-white 1920x1080 with input");
        pass &= reportResponsiveness("black-and-white render 1920x1080", probed);
    }

    // Target 2: colour at 640 x 480 and 1920 x 1080; target 3 during them.
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1920, 1080}}) {
        const std::string size = sizeText(width, height);
        const std::string w = std::to_string(width), h = std::to_string(height);
        const int sizePairs = width > 1000 ? std::max(3, pairs - 2) : pairs;
        const auto colour = interleaved(sizePairs, {"colour-build", w, h}, {"colour-render", w, h});
        pass &= sameDocuments(colour, "colour " + size);
        const Spread time = spreadOf(ratiosOf(colour, "seconds"));
        const Spread memory = spreadOf(ratiosOf(colour, "peak_kib"));
        pass &= reportAtMost("2 colour render " + size + ", time",
                             format("window against one batch, median of pairs%s, last pair %.3f s against %.3f s;",
                                    spreadText(time, colour.size()).c_str(), colour.back().second.at("seconds"),
                                    colour.back().first.at("seconds")),
                             time.median, 1.3);
        pass &= reportAtMost("2 colour render " + size + ", peak memory",
                             format("window against one batch, median of pairs%s, last pair %.0f MiB against %.0f MiB;",
                                    spreadText(memory, colour.size()).c_str(),
                                    colour.back().second.at("peak_kib") / 1024, colour.back().first.at("peak_kib") / 1024),
                             memory.median, 1.2);

        const std::vector<Figures> probed = repeated(sizePairs, {"colour-render", w, h, "probe"});
        for (const Figures& figures : probed)
            pass &= sameDocument(figures, colour.front().first, "colour " + size + " with input");
        pass &= reportResponsiveness("colour render " + size, probed);

        // Esc a third of a second in, on a picture ten times as tall (ten million pixels at
        // least): the render of this one's rows ends too soon to be stopped part way.
        const int tall = std::max(height * 10, 10'000'000 / width);
        const int escapeAfter = 300;
        std::vector<double> stops;
        for (const Figures& escaped :
             repeated(sizePairs, {"colour-render", w, std::to_string(tall), "probe", format("escape=%d", escapeAfter)})) {
            const bool stopped = escaped.at("escape_posted") == 1 && escaped.at("rows_rendered") < tall;
            stops.push_back(stopped ? escaped.at("escape_to_return_ms") : 99'900);
        }
        const Spread stop = spreadOf(stops);
        pass &= reportAtMost("3 Esc stops the colour render " + sizeText(width, tall),
                             format("posted after %d ms, the render returned %.1f ms later, median of runs (%.1f-%.1f "
                                    "ms over %zu);",
                                    escapeAfter, stop.median, stop.low, stop.high, stops.size()),
                             stop.median / 100.0, 1.0);
    }
    return pass ? 0 : 1;
}
