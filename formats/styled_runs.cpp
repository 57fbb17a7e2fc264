#include "formats/styled_runs.h"

namespace brisolt {

Face faceOf(const QFont& font)
{
    return {font.family(), font.styleHint()};
}

RunFormat runFormatOf(const QFont& font, std::optional<QRgb> colour)
{
    double pointSize = 12;
    if (font.pointSizeF() > 0)
        pointSize = font.pointSizeF();
    else if (font.pixelSize() > 0)
        pointSize = font.pixelSize() * 0.75;
    return {faceOf(font), pointSize, font.bold(), font.italic(), font.underline(), font.strikeOut(), colour};
}

}  // namespace brisolt
