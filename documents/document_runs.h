#pragma once
// A view's document walked as styled runs: each fragment of a paragraph a run in its character
// format, each paragraph break in the format of the paragraph it starts.
#include "documents/run_format_cache.h"
#include "documents/styled_runs.h"

#include <QColor>
#include <QTextDocument>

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
    const QTextDocument& document_;
    const RunFormatCache formats_;
};

}  // namespace brisolt
