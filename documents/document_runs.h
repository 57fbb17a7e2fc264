#pragma once
// A view's document walked as styled runs: each fragment of a paragraph a run in its character
// format, each paragraph break in the format of the paragraph it starts.
#include "documents/run_format_cache.h"
#include "documents/styled_runs.h"

#include <QRgb>
#include <QTextDocument>

#include <optional>

namespace brisolt {

class DocumentRuns : public StyledRuns {
public:
    // unformattedColour: the colour of characters whose format names none (the colour a view
    // shows them in), if any; otherwise they keep the automatic colour. The document must stay
    // unchanged while this lives.
    explicit DocumentRuns(const QTextDocument& document, std::optional<QRgb> unformattedColour = std::nullopt);
    Face defaultFace() const override;
    void walk(StyledRunSink& sink) const override;

private:
    const QTextDocument& document_;
    const RunFormatCache formats_;
};

}  // namespace brisolt
