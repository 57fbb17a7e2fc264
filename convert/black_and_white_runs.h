#pragma once
// The black-and-white render's text as styled runs, rendered afresh at every walk: the converter
// writes the plain view's file while it renders, holding no view. Each pixel is the characters
// the tone ramp gives its lightness, typed twice, and each row ends in a line break, as the
// plain view keeps them after a render into it when empty.
#include "documents/styled_runs.h"

#include <QImage>
#include <QString>

#include <array>
#include <functional>

namespace brisolt {

// Called after each row with the row's number, for a progress display; may be empty.
using RowDone = std::function<void(int)>;

class RenderedBlackAndWhiteRuns : public StyledRuns {
public:
    // picture: 32-bit RGB, kept by reference. rowDone: called in every walk.
    RenderedBlackAndWhiteRuns(const QImage& picture, const std::array<char32_t, 5>& ramp, RowDone rowDone = {});
    // Plain text has no faces: the runs are in the default format.
    Face defaultFace() const override { return {}; }
    // A row at a time, each pixel as the piece of its lightness.
    void walk(StyledRunSink& sink) const override;
    // What is typed for each lightness, 0 to 255.
    std::span<const QString> pieces() const override { return textOfLightness_; }

private:
    const QImage& picture_;
    const RowDone rowDone_;
    const std::array<QString, 256> textOfLightness_;
};

}  // namespace brisolt
