#pragma once
// A Windows metafile (WMF or EMF) checked and ready to draw. The program shows such a picture
// and gives it its stored size, but never reads its pixels.
//
// read() walks every record once, checking each count and offset against its record, and keeps
// the file and where each record starts. draw() walks the same records again with the same
// checked decoder, so it never meets a record that does not fit.
//
// The parts, in pictures/metafile/: limits.h bounds what a file may hold; header.* checks the headers and finds the records;
// wmf_decoder.* and emf_decoder.* decode one record each, reading through byte_reader.h (with
// shared_fields.* for what both kinds store alike), and hand it to a record sink
// (record_sink.h). survey.* is the sink read() runs, player.* the one draw() runs: on
// device_state.* for what the records set, objects.* for pens, brushes and fonts,
// text_drawing.* for text and bounded_shape.* for each shape.
#include "pictures/metafile/bounded_shape.h"
#include "pictures/metafile/header.h"

#include <QByteArray>
#include <QRectF>
#include <QSize>

#include <cstdint>
#include <functional>

class QPainter;

namespace brisolt {

namespace metafile {
class RecordSink;
}  // namespace metafile

class Metafile {
public:
    // Checks and parses a whole .wmf or .emf file; the kind is told by the content (an EMF
    // header record, a placeable WMF header, or a plain WMF header), not by the extension.
    // Throws Error("Metafile is not valid") for anything it cannot accept: too short, a bad
    // header, a record that runs past the end or whose size is 0, a count or offset that runs
    // past its record, a placeable header whose checksum is wrong, too many records or points,
    // a size of 0 or beyond the bounds of picture_limits.h and limits.h.
    static Metafile read(const QByteArray& file);

    // The stored size in pixels at 96 dots per inch:
    // - placeable WMF: its bounding box scaled by its units per inch;
    // - EMF: its frame rectangle (hundredths of a millimetre) or, when the frame is empty, its
    //   bounds (pixels of the device it was made on, scaled to 96 dots per inch);
    // - plain WMF: the first window extent it sets, one logical unit to a pixel; without one,
    //   the smallest box that holds the point (0, 0) and every point its records draw at (after
    //   the window origin in force there), again one unit to a pixel.
    // Each side is rounded to the nearest pixel, and a non-empty side is at least 1.
    QSize size() const { return header_.size; }

    // Draws the records onto the target rectangle, and nothing outside it. A WMF's window
    // maps onto the target: its bounding box (placeable) or its first window extent until its
    // records set another, or else the box that gives its size; its viewport records are
    // ignored. An EMF's frame maps onto the target, below its own mapping mode, window,
    // viewport and world transform. Records that cannot be drawn with QPainter (bitmaps,
    // regions, clipping, palettes, ...) are skipped. A file with nothing to draw shows a thin
    // grey frame of the target's size. The painter's state is left as it was. A shape that
    // would take the rasteriser too long is drawn coarser (bounded_shape.h); the tally says
    // how many were.
    BoundedShapePainter::Tally draw(QPainter& painter, const QRectF& target) const;

private:
    Metafile() = default;
    // Decodes every record in order and hands it to the sink.
    // Stops early once outOfTime, when given, says so.
    void play(metafile::RecordSink& sink, const std::function<bool()>& outOfTime) const;

    QByteArray file_;
    metafile::Header header_;
    bool hasDrawing_ = false;
};

}  // namespace brisolt
