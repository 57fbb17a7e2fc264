#pragma once
// A view's document walked as styled runs: each fragment of a paragraph a run in its character
// format, each paragraph break in the format of the paragraph it starts.
#include "documents/styled_runs.h"

#include <QColor>
#include <QList>
#include <QTextDocument>
#include <QTextFormat>

#include <optional>
#include <vector>

namespace brisolt {

class DocumentRuns : public StyledRuns {
public:
    // unformattedColour: when valid, the colour of characters whose format names none (the
    // colour a view shows them in); otherwise they keep the automatic colour. The document must
    // stay unchanged while this lives.
    DocumentRuns(const QTextDocument& document, const QColor& unformattedColour);
    Face defaultFace() const override;
    void walk(StyledRunSink& sink) const override;

private:
    const RunFormat& formatOf(int formatIndex) const;

    const QTextDocument& document_;
    const QList<QTextFormat> formats_;
    const std::optional<QRgb> unformattedColour_;
    // Converted at first use: a render may leave a format per character.
    mutable std::vector<std::optional<RunFormat>> runFormats_;
    mutable std::optional<RunFormat> unknownFormat_;
};

}  // namespace brisolt
