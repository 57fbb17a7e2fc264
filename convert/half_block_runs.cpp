/*
 * Renders a picture as rows of half blocks without keeping their text: walk() reads the pixels
 * anew each time and hands the sink one string per text row with its coloured runs, while
 * walkFormats() passes on the same rows' colours alone. Both take two picture rows at a step and
 * read the picture in place, so it must outlive the object. Each walk() uses up one turn of the
 * shared progress, so the constructor's count of walks must match the walks made.
 */
#include "convert/half_block_runs.h"

#include <QString>

#include <algorithm>
#include <vector>

namespace brisolt {
namespace {

// The cast holds only for 32-bit pixels. The pointer is into the picture's own memory.
const QRgb* rowOf(const QImage& picture, int y)
{
    return reinterpret_cast<const QRgb*>(picture.constScanLine(y));
}

}  // namespace

RunFormat halfBlockFormat(int fontSize)
{
    RunFormat format;
    format.face = {QStringLiteral("DejaVu Sans Mono"), QFont::TypeWriter};
    format.pointSize = fontSize;
    return format;
}

RenderedHalfBlockRuns::RenderedHalfBlockRuns(const QImage& picture, bool doubleWidth, int fontSize,
                                             const PixelProgress& progress, int walks)
    : picture_(picture), doubleWidth_(doubleWidth), look_(halfBlockFormat(fontSize)), progress_(progress, walks)
{
}

Face RenderedHalfBlockRuns::defaultFace() const
{
    return look_.face;
}

void RenderedHalfBlockRuns::walk(StyledRunSink& sink) const
{
    const int width = picture_.width();
    const int cellsPerPixel = doubleWidth_ ? 2 : 1;
    // One string serves every row, as the cells differ only in colour: 3 pixels doubled make 6
    // cells.
    const QString cells(qsizetype(width) * cellsPerPixel, QChar(upperHalfBlock));
    std::vector<ColouredRun> runs;
    runs.reserve(std::size_t(width));
    const PixelProgress progress = progress_.nextWalk();
    const std::int64_t total = std::int64_t(width) * picture_.height();
    for (int y = 0; y < picture_.height(); y += 2) {
        const QRgb* upper = rowOf(picture_, y);
        // Null under the last row of an odd picture: with height 5, y = 4 has no row below.
        const QRgb* lower = y + 1 < picture_.height() ? rowOf(picture_, y + 1) : nullptr;
        // A break in the look alone: in a cell's colours it would send a writer looking up
        // colours out of the order of their first use.
        if (y > 0)
            sink.paragraphBreak(look_);
        runs.clear();
        for (int x = 0; x < width; ++x) {
            const std::optional<QRgb> background = lower ? std::optional<QRgb>(lower[x]) : std::nullopt;
            // Counted in cells and exclusive. Doubled pixels red, red, blue over one lower colour
            // give two runs, ending at 4 and 6; each starts where the one before ended.
            const qsizetype end = qsizetype(x + 1) * cellsPerPixel;
            if (!runs.empty() && runs.back().colour == upper[x] && runs.back().background == background)
                runs.back().end = end;
            else
                runs.push_back({upper[x], end, background});
        }
        // A picture of no width has no runs, so no text is sent for its rows.
        if (!runs.empty())
            sink.textsInColours(cells, look_, runs);
        // The minimum keeps an odd last row from counting past the total: at height 5 and y = 4 it
        // gives 5, not 6. The listener divides by the total, so zero is never reported.
        if (progress && total > 0)
            progress(std::int64_t(width) * std::min(y + 2, picture_.height()), total);
    }
}

void RenderedHalfBlockRuns::walkFormats(RunFormatSink& sink) const
{
    const auto width = std::size_t(picture_.width());
    // A ceiling, not the count: a cell usually covers two pixels.
    sink.expectAtMost(width * std::size_t(picture_.height()));
    for (int y = 0; y < picture_.height(); y += 2) {
        // Doubled cells are not repeated here, since the second has the same colours as the first.
        // An empty lower span stands for no background.
        const std::span<const QRgb> upper(rowOf(picture_, y), width);
        const std::span<const QRgb> lower =
            y + 1 < picture_.height() ? std::span<const QRgb>(rowOf(picture_, y + 1), width) : std::span<const QRgb>();
        // The break before the row is in the look alone, which the cells have too.
        sink.formatsInColours(look_, upper, lower);
    }
}

}  // namespace brisolt
