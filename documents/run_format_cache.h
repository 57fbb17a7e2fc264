#pragma once
// A document's character formats as run formats, each converted once, at its first use: a
// render may leave a format for every character.
#include "documents/styled_runs.h"

#include <QList>
#include <QTextDocument>
#include <QTextFormat>

#include <optional>
#include <vector>

namespace brisolt {

class RunFormatCache {
public:
    // What the run formats take of the formats' colours.
    enum class Colours {
        // A format's own colour, or unformattedColour (which may be none) for a format without;
        // and its background, where it has one.
        kept,
        // None, nor backgrounds: the colours are kept apart from the formats.
        leftOut,
    };
    // The document's formats must stay unchanged while this lives.
    RunFormatCache(const QTextDocument& document, Colours colours, std::optional<QRgb> unformattedColour = std::nullopt);

    // The format of the document's format index; an index the document does not know stands for
    // Qt's default character format.
    const RunFormat& formatOf(int formatIndex) const;

private:
    const QList<QTextFormat> formats_;
    const Colours colours_;
    const std::optional<QRgb> unformattedColour_;
    mutable std::vector<std::optional<RunFormat>> converted_;
    mutable std::optional<RunFormat> unknown_;
};

}  // namespace brisolt
