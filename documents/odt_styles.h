#pragma once
// The automatic styles of an OpenDocument text, filled from a walk over its formats: for each
// look (face, size, bold, italic, underline, strike-out) a text style "Tn" and a paragraph style
// "Pn", for each colour a text style "Cn", for each pair of a colour and a background a text
// style "Dn", each numbered from 1 in the order of first use; and the faces they name, "F0"
// being the text's default face. A run is written in its look's span, and in its colour's (or
// its pair's) span inside that, so a colour a character costs one small style a colour. Readers
// take one style for a span, not those of the spans around it as well: a pair needs a style of
// its own.
#include "documents/chunked_output.h"
#include "documents/colour_numbering.h"
#include "documents/colour_pair_numbering.h"
#include "documents/styled_runs.h"

#include <QHash>

#include <vector>

namespace brisolt {

// <style:font-face> of a face, named "Fn".
void appendFontFace(ChunkedOutput& out, int number, const Face& face);

class OdtStyles : public RunFormatSink {
public:
    explicit OdtStyles(const Face& defaultFace);

    void expectAtMost(std::size_t formats) override
    {
        colours_.expectAtMost(formats);
        pairs_.expectAtMost(formats);
    }
    void format(const RunFormat& format) override;
    // Once every format is handed on, before the numbers are asked for: settles the pairs'.
    void endOfFormats() { pairs_.endOfAdding(); }
    void formatsInColours(const RunFormat& look, std::span<const QRgb> colours,
                          std::span<const QRgb> backgrounds) override;

    // REQUIRES: the format's look was handed on. Runs mostly keep their look.
    int lookOf(const RunFormat& format) const
    {
        if (!sameLook(format, looks_[lastLook_ - 1]))
            lastLook_ = lookNumbers_.value(LookKey(format));
        return lastLook_;
    }
    // REQUIRES: the colour was handed on without a background.
    int colourOf(QRgb colour) const { return colours_.indexOf(colour); }
    // REQUIRES: the pair was handed on; colour: none for the automatic colour.
    int pairOf(std::optional<QRgb> colour, QRgb background) const
    {
        return pairs_.indexOf(colour ? *colour : ColourPairNumbering::automaticColour, background);
    }
    // The look of the first format handed on, or 0 if there was none.
    int firstLook() const { return looks_.empty() ? 0 : 1; }

    // <office:font-face-decls>: the default face and every look's.
    void writeFaceDeclarations(ChunkedOutput& out) const;
    // <office:automatic-styles>, handed on as it grows.
    void writeAutomaticStyles(ChunkedOutput& out) const;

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
    ColourPairNumbering pairs_;
};

}  // namespace brisolt
