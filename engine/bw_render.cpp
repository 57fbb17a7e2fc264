#include "engine/bw_render.h"

#include "engine/text_room.h"
#include "engine/text_to_integer.h"

namespace brisolt {

void renderBW(const BlackAndWhiteControls& controls, const Thresholds& levels)
{
    // What rows of a width will type: two characters a pixel and a line break a row.
    const auto charactersOfRows = [](std::int64_t rows, int columns) { return rows * (2 * std::int64_t{columns} + 1); };
    const int width = controls.picture.width();
    const int height = controls.picture.height();
    requireRoomFor(charactersOfRows(height, width), controls.view, width, height);
    controls.view.setFontSize(textToInteger(controls.fontSize.text()));

    // The row count is read once; each row's width afresh, as a new picture may arrive.
    const int rows = controls.picture.height();
    int widthWithRoom = width;
    for (int y = 0; y < rows; ++y) {
        controls.pump.pump();
        const int columns = controls.picture.width();
        // A wider picture opened mid-render: the rows left must fit too.
        if (columns > widthWithRoom) {
            requireRoomFor(charactersOfRows(rows - y, columns), controls.view, columns, controls.picture.height());
            widthWithRoom = columns;
        }
        for (int x = 0; x < columns; ++x) {
            controls.pump.pump();
            const std::int32_t lightness = Lightness(controls.picture.pixel(x, y));
            controls.view.caretToEnd();
            put(lightness, levels, controls.rampFields, controls.view);
            put(lightness, levels, controls.rampFields, controls.view);
            if (x == columns - 1)
                controls.view.typeChar(lineBreak);
        }
    }
}

}  // namespace brisolt
