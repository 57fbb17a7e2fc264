/*
 * Walks the picture through RowLoop, which checks the room and pumps before each row, and posts
 * two characters a pixel.
 */
#include "engine/bw_render.h"

#include "engine/row_loop.h"
#include "engine/text_to_integer.h"

namespace brisolt {

void renderBlackAndWhite(const BlackAndWhiteControls& controls, const Thresholds& levels)
{
    // Two characters a pixel and a line break a row.
    RowLoop rows(controls.picture, controls.pump, controls.view,
                 [](std::int64_t rowCount, int columns) { return rowCount * (2 * std::int64_t{columns} + 1); });
    controls.view.setFontSize(textToInteger(controls.fontSize.text()));
    rows.run([](int) {},
             [&](int y, int columns) {
                 for (int x = 0; x < columns; ++x) {
                     controls.pump.pump();
                     // Read after the pump, which may have opened a narrower picture: x may then
                     // lie outside it and read as all bits set.
                     const std::int32_t lightness = lightnessOf(controls.picture.pixel(x, y));
                     // Whatever ran inside the pump may have moved the caret.
                     controls.view.caretToEnd();
                     typeToneCharacter(lightness, levels, controls.rampFields, controls.view);
                     typeToneCharacter(lightness, levels, controls.rampFields, controls.view);
                     // Tested inside the loop, so a row of zero columns types no line break.
                     if (x == columns - 1)
                         controls.view.typeChar(lineBreak);
                 }
                 return true;
             });
}

}  // namespace brisolt
