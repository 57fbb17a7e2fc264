#pragma once
// Drawing a metafile's text: upright in the target's pixels, in the font and alignment the
// records selected.
#include "pictures/metafile/device_state.h"
#include "pictures/metafile/record_sink.h"

#include <QTransform>

class QPainter;

namespace brisolt::metafile {

// Draws `run` as `state` says, `full` mapping logical units to the target and `base` the target
// to the painter's device. Moves the current position past the text when the alignment says the
// text updates it.
void drawText(QPainter& painter, const QTransform& base, const QTransform& full, DeviceState& state,
              const TextRun& run);

}  // namespace brisolt::metafile
