#pragma once
// The automatic styles of an OpenDocument text, filled from a walk over its formats: for each
// look (face, size, bold, italic, underline, strike-out) a text style "Tn" and a paragraph style
// "Pn", for each colour a text style "Cn", for each pair of a colour and a background a text
// style "Dn", each numbered from 1 in the order of first use; and the faces they name, "F0"
// being the text's default face. A run is written in its look's span, and in its colour's (or
// its pair's) span inside that, so a colour a character costs one small style a colour. Readers
// take one style for a span, not those of the spans around it as well: a pair needs a style of
// its own.
//
// A half-block picture may give every cell a pair of its own, millions of them, and a photo's
// cells come back to a pair met before only now and then: a table of every pair would cost a
// photo's art more than its picture. So a text of many pairs, or of pairs mostly new, numbers
// them as they come: a pair met lately keeps its number, any other takes the next, so that a
// pair that comes back from far has a second style alike the first (a photo's file is a few in
// a hundred larger). A text of fewer pairs that keeps coming back to them numbers each once.
#include "documents/chunked_output.h"
#include "documents/colour_numbering.h"
#include "documents/colour_pair_numbering.h"
#include "documents/pair_repeats.h"
#include "documents/styled_runs.h"

#include <QHash>

#include <vector>

namespace brisolt {

// Pairs numbered as a walk meets them, with no table of them all: a pair met lately (among about
// the last 65,536 pairs, as a picture's rows before) keeps its number, any other takes the next.
// Every walk of a text meets its pairs in the same order, so each walk numbers them alike.
class PairsInTurn {
public:
    // key: a ColourPairNumbering key.
    int numberOf(std::uint64_t key)
    {
        if (lately_.empty())
            lately_.assign(std::size_t(1) << 16, {~std::uint64_t(0), 0});
        Met& met = lately_[std::size_t((key * 0x9E3779B97F4A7C15u) >> 48)];
        if (met.key != key)
            met = {key, ++count_};
        return met.number;
    }
    // The number of the last pair numbered anew, or 0.
    int count() const { return count_; }

private:
    struct Met {
        std::uint64_t key;  // ~0 for none: never a key
        int number;
    };
    std::vector<Met> lately_;  // where a pair's hash points, the last pair met there; 1 MB
    int count_ = 0;
};

// <style:font-face> of a face, named "Fn".
void appendFontFace(ChunkedOutput& out, int number, const Face& face);

class OdtStyles : public RunFormatSink {
public:
    explicit OdtStyles(const Face& defaultFace);

    void expectAtMost(std::size_t formats) override
    {
        colours_.expectAtMost(formats);
        pairRepeats_.expectAtMost(formats);
        pairs_.expectAtMost(formats);
    }
    void format(const RunFormat& format) override;
    void formatsInColours(const RunFormat& look, std::span<const QRgb> colours,
                          std::span<const QRgb> backgrounds) override;
    // Once the formats were handed on: chooses how the pairs are numbered, and where each is
    // numbered once, walks the formats again to number them.
    void numberPairs(const StyledRuns& runs);

    // REQUIRES: the format's look was handed on. Runs mostly keep their look.
    int lookOf(const RunFormat& format) const
    {
        if (!sameLook(format, looks_[lastLook_ - 1]))
            lastLook_ = lookNumbers_.value(LookKey(format));
        return lastLook_;
    }
    // REQUIRES: the colour was handed on without a background.
    int colourOf(QRgb colour) const { return colours_.indexOf(colour); }
    // The number of a pair that the text's walk meets next, in the walk's order: every pair on
    // a background that the walk hands on, runs and breaks alike, is looked up once.
    // REQUIRES: numberPairs() came first; colour: none for the automatic colour.
    int pairOf(std::optional<QRgb> colour, QRgb background) const
    {
        const std::uint64_t pair = ColourPairNumbering::keyOfRun(colour, background);
        return pairsOnce_ ? pairs_.indexOf(pair) : pairsInTurn_.numberOf(pair);
    }
    // The look of the first format handed on, or 0 if there was none.
    int firstLook() const { return looks_.empty() ? 0 : 1; }

    // <office:font-face-decls>: the default face and every look's.
    void writeFaceDeclarations(ChunkedOutput& out) const;
    // <office:automatic-styles>, handed on as it grows. Where pairs are numbered where they
    // come, their styles are written from a walk of the formats.
    void writeAutomaticStyles(ChunkedOutput& out, const StyledRuns& runs) const;

private:
    // What tells looks apart: everything in a format but its colours.
    struct LookKey {
        explicit LookKey(const RunFormat& format);
        QString family;
        int kind;
        double pointSize;
        int styles;  // bold, italic, underline and strike-out, a bit each
        bool operator==(const LookKey&) const = default;
    };
    friend size_t qHash(const LookKey& key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.family, key.kind, key.pointSize, key.styles);
    }

    int faceOf(const Face& face);
    void writeTextProperties(ChunkedOutput& out, const RunFormat& look) const;

    std::vector<Face> faces_;
    QHash<QString, int> faceNumbers_;  // by family; the first face of a family gives its kind
    std::vector<RunFormat> looks_;     // look n is looks_[n - 1]; their colours play no part
    std::vector<int> faceOfLook_;
    QHash<LookKey, int> lookNumbers_;
    mutable int lastLook_ = 0;
    ColourNumbering colours_;  // of runs without a background
    PairRepeats pairRepeats_;
    bool pairsOnce_ = false;    // each pair numbered once, in pairs_; else each in turn
    ColourPairNumbering pairs_;
    mutable PairsInTurn pairsInTurn_;  // the text's walk's
};

}  // namespace brisolt
