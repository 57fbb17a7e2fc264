#include "engine/bw_render.h"

#include "engine/text_room.h"
#include "engine/text_to_integer.h"

namespace brisolt {

void renderBW(const BlackAndWhiteControls& controls, const Thresholds& levels)
{
    // Two characters a pixel and a line break a row.
    const int width = controls.picture.width();
    const int height = controls.picture.height();
    requireRoomFor(height * (2 * std::int64_t{width} + 1), controls.view, width, height);
    controls.view.setFontSize(textToInteger(controls.fontSize.text()));

    // The row count is read once; each row's width afresh, as a new picture may arrive.
    const int rows = controls.picture.height();
    int widthWithRoom = width;
    for (int y = 0; y < rows; ++y) {
        controls.pump.pump();
        const int columns = controls.picture.width();
        // A wider picture opened mid-render: the rows left must fit too.
        if (columns > widthWithRoom) {
            requireRoomFor((rows - y) * (2 * std::int64_t{columns} + 1), controls.view, columns, controls.picture.height());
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
