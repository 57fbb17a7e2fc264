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
    }
    void formatsInColours(const RunFormat& look, std::span<const QRgb> colours) override
    {
        fonts_.add(look.face);
        colours_.add(colours);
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
    bool operator==(const RtfStyle&) const = default;
};

// \cfN, a run's colour: with a colour a character the numbers mostly count up by one, so each
// word written is counted on to the next number's, rather than the next formatted afresh. The
// counting is done after the word is copied out, not before: a copy that reads digits just
// written waits for them.
class ColourWord {
public:
    void write(RtfSource& out, int number)
    {
        if (number != nextNumber_)
            word_ = RtfWord("cf", number);
        out.word(word_);
        nextNumber_ = number + 1;
        if (!countOn())
            word_ = RtfWord("cf", nextNumber_);
    }

private:
    // Adds one to the digits after \cf; false when that takes one more digit.
    bool countOn()
    {
        for (std::size_t i = word_.length; i-- > prefixLength;) {
            if (word_.bytes[i] != '9') {
                ++word_.bytes[i];
                return true;
            }
            word_.bytes[i] = '0';
        }
        return false;
    }

    static constexpr std::size_t prefixLength = 3;
    RtfWord word_{"cf", 1};
    int nextNumber_ = 1;  // the number word_ is of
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
        switchTo(styleOf(format, colourNumberOf(format)));
        writeRtfText(out_, text);
    }

    // The look is named once for the runs; then each needs only its colour.
    void textsInColours(QStringView text, const RunFormat& look, std::span<const ColouredRun> runs) override
    {
        if (runs.empty())
            return;
        colours_.indexesOf(runs, numbers_);
        switchTo(styleOf(look, numbers_.front()));
        qsizetype start = 0;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            switchColourTo(numbers_[i]);
            writeRtfText(out_, text.sliced(start, runs[i].end - start));
            start = runs[i].end;
        }
    }

    void paragraphBreak(const RunFormat& format) override
    {
        switchTo(styleOf(format, colourNumberOf(format)));
        out_.word("par");
        out_.endLine();
    }

private:
    int colourNumberOf(const RunFormat& format) const { return format.colour ? colours_.indexOf(*format.colour) : 0; }

    // The format's look, in the colour numbered `colour` whatever its own.
    RtfStyle styleOf(const RunFormat& format, int colour)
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
                colour};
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
        const RtfStyle before = current_.value_or(RtfStyle{-1, -1, false, false, false, false, 0});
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

    const RtfFontTable& fonts_;
    const ColourNumbering& colours_;
    RtfSource& out_;
    std::optional<RtfStyle> current_;
    ColourWord colourWord_;
    std::vector<int> numbers_;  // textsInColours()'s colour numbers, kept for the next batch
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
