#include "documents/rtf_writer.h"

#include "documents/rtf_tables.h"
#include "documents/rtf_text.h"

#include <cmath>
#include <optional>
#include <vector>

namespace brisolt {
namespace {

// The first walk: every face and colour into the tables.
class TableFilling : public RunFormatSink {
public:
    TableFilling(RtfFontTable& fonts, ColourNumbering& colours) : fonts_(fonts), colours_(colours) {}
    void expectAtMost(std::size_t formats) override { colours_.expectAtMost(formats); }
    void format(const RunFormat& format) override
    {
        fonts_.add(format.face);
        if (format.colour)
            colours_.add(*format.colour);
        if (format.background)
            colours_.add(*format.background);
    }
    void formatsInColours(const RunFormat& look, std::span<const QRgb> colours,
                          std::span<const QRgb> backgrounds) override
    {
        fonts_.add(look.face);
        colours_.add(colours, backgrounds);
    }

private:
    RtfFontTable& fonts_;
    ColourNumbering& colours_;
};

// A run's look in the file's terms.
struct RtfStyle {
    int font;
    int halfPoints;
    bool bold;
    bool italic;
    bool underline;
    bool strikeOut;
    int colour;
    int background;  // 0: none
    bool operator==(const RtfStyle&) const = default;
};

// \cfN, a run's colour, or \chcbpatN and \cbN, the background shading its characters' cells:
// with a colour a character the numbers mostly count up by one, or by two where each character
// has a background too, whose number comes between its colour's and the next one's. So each
// word written is counted on by the step it last took, rather than the next formatted afresh.
// The counting is done after the word is copied out, not before: a copy that reads digits just
// written waits for them.
class ColourWord {
public:
    explicit ColourWord(std::string_view name) : name_(name), prefixLength_(name.size() + 1), word_(name, 1) {}

    void write(RtfSource& out, int number)
    {
        if (number != nextNumber_) {
            const int step = number - lastNumber_;
            step_ = step == 1 || step == 2 ? step : 1;
            word_ = RtfWord(name_, number);
        }
        out.word(word_);
        lastNumber_ = number;
        nextNumber_ = number + step_;
        if (!countOn())
            word_ = RtfWord(name_, nextNumber_);
    }

private:
    // Adds the step to the digits after the name; false when that takes one more digit.
    bool countOn()
    {
        int carry = step_;
        for (std::size_t i = word_.length; i-- > prefixLength_;) {
            const int digit = word_.bytes[i] - '0' + carry;
            word_.bytes[i] = char('0' + digit % 10);
            carry = digit / 10;
            if (carry == 0)
                return true;
        }
        return false;
    }

    std::string_view name_;
    std::size_t prefixLength_;  // the backslash and the name, before the digits
    RtfWord word_;
    int nextNumber_ = 1;  // the number word_ is of
    int lastNumber_ = 0;  // the number last written
    int step_ = 1;        // what the numbers last counted up by: 1 or 2
};

// The second walk: the text, with control words wherever the look changes.
class BodyWriting : public StyledRunSink {
public:
    BodyWriting(const RtfFontTable& fonts, const ColourNumbering& colours, RtfSource& out)
        : fonts_(fonts), colours_(colours), out_(out)
    {
    }

    void text(QStringView text, const RunFormat& format) override
    {
        switchTo(styleOf(format, colourNumberOf(format), backgroundNumberOf(format)));
        writeRtfText(out_, text, escapes_);
    }

    // The look is named once for the runs; then each needs only its colour.
    void textsInColours(QStringView text, const RunFormat& look, std::span<const ColouredRun> runs) override
    {
        if (runs.empty())
            return;
        // Each run's colour, then its background where it has one: the order the table was
        // filled in, which finds most numbers without a look-up.
        runColours_.clear();
        for (const ColouredRun& run : runs) {
            runColours_.push_back(run.colour);
            if (run.background)
                runColours_.push_back(*run.background);
        }
        colours_.indexesOf(runColours_, numbers_);
        std::size_t next = 0;
        qsizetype start = 0;
        for (const ColouredRun& run : runs) {
            const int colour = numbers_[next++];
            const int background = run.background ? numbers_[next++] : 0;
            if (&run == &runs.front()) {
                switchTo(styleOf(look, colour, background));
            } else {
                switchColourTo(colour);
                switchBackgroundTo(background);
            }
            writeRtfText(out_, text.sliced(start, run.end - start), escapes_);
            start = run.end;
        }
    }

    void paragraphBreak(const RunFormat& format) override
    {
        switchTo(styleOf(format, colourNumberOf(format), backgroundNumberOf(format)));
        out_.word("par");
        out_.endLine();
    }

private:
    int colourNumberOf(const RunFormat& format) const { return format.colour ? colours_.indexOf(*format.colour) : 0; }
    int backgroundNumberOf(const RunFormat& format) const
    {
        return format.background ? colours_.indexOf(*format.background) : 0;
    }

    // The format's look, in the colours numbered `colour` and `background` whatever its own.
    RtfStyle styleOf(const RunFormat& format, int colour, int background)
    {
        // Runs mostly differ in their colour alone: the last run's font and size serve again.
        if (!sameFontAndSize(format, lastFontAndSize_)) {
            lastFontAndSize_ = format;
            lastFont_ = fonts_.indexOf(format.face);
            lastHalfPoints_ = int(std::lround(format.pointSize * 2));
        }
        return {lastFont_,
                lastHalfPoints_,
                format.bold,
                format.italic,
                format.underline,
                format.strikeOut,
                colour,
                background};
    }

    static bool sameFontAndSize(const RunFormat& format, const std::optional<RunFormat>& last)
    {
        if (!last || format.face.kind != last->face.kind || format.pointSize != last->pointSize)
            return false;
        const QString& family = format.face.family;  // mostly shared by all the runs
        return family.constData() == last->face.family.constData() || family == last->face.family;
    }

    // Font and size are always named at the first run; the others start out as RTF's
    // defaults: off, automatic.
    void switchTo(const RtfStyle& next)
    {
        if (current_ && *current_ == next)
            return;
        const RtfStyle before = current_.value_or(RtfStyle{-1, -1, false, false, false, false, 0, 0});
        if (next.font != before.font)
            out_.word("f", next.font);
        if (next.halfPoints != before.halfPoints)
            out_.word("fs", next.halfPoints);
        if (next.bold != before.bold)
            out_.word(next.bold ? "b" : "b0");
        if (next.italic != before.italic)
            out_.word(next.italic ? "i" : "i0");
        if (next.underline != before.underline)
            out_.word(next.underline ? "ul" : "ulnone");
        if (next.strikeOut != before.strikeOut)
            out_.word(next.strikeOut ? "strike" : "strike0");
        if (next.colour != before.colour)
            colourWord_.write(out_, next.colour);
        if (next.background != before.background)
            writeBackground(next.background);
        current_ = next;
    }

    // REQUIRES: a run was written, so the other words are named.
    void switchColourTo(int colour)
    {
        if (current_->colour == colour)
            return;
        colourWord_.write(out_, colour);
        current_->colour = colour;
    }
    void switchBackgroundTo(int background)
    {
        if (current_->background == background)
            return;
        writeBackground(background);
        current_->background = background;
    }
    // Word's shading, which LibreOffice reads too, and the older background word, which AbiWord
    // reads instead; each reader passes over the other's.
    void writeBackground(int background)
    {
        backgroundWord_.write(out_, background);
        olderBackgroundWord_.write(out_, background);
    }

    const RtfFontTable& fonts_;
    const ColourNumbering& colours_;
    RtfSource& out_;
    std::optional<RtfStyle> current_;
    ColourWord colourWord_{"cf"};
    ColourWord backgroundWord_{"chcbpat"};
    ColourWord olderBackgroundWord_{"cb"};
    RtfEscapeOfLast escapes_;
    // textsInColours()'s colours in the table's order and their numbers, kept for the next batch
    std::vector<QRgb> runColours_;
    std::vector<int> numbers_;
    std::optional<RunFormat> lastFontAndSize_;  // the face and size lastFont_ and lastHalfPoints_ are of
    int lastFont_ = 0;
    int lastHalfPoints_ = 0;
};

}  // namespace

void writeRtf(const StyledRuns& runs, const ByteSink& write)
{
    RtfFontTable fonts(runs.defaultFace());
    ColourNumbering colours;
    TableFilling filling(fonts, colours);
    runs.walkFormats(filling);

    RtfSource out(write);
    out.append("{", Piece::symbol);
    out.word("rtf1");
    out.word("ansi");
    out.word("ansicpg", 1251);
    out.word("deff", 0);
    fonts.write(out);
    writeRtfColourTable(colours, out);

    out.word("viewkind4");
    out.word("uc1");
    out.word("pard");
    BodyWriting body(fonts, colours, out);
    runs.walk(body);
    out.append("}", Piece::symbol);
    out.endLine();
    out.finish();
}

}  // namespace brisolt
