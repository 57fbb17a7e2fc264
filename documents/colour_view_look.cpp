/*
 * Builds a run format from a fixed serif face, bold, and the caller's size, taken as given.
 */
#include "documents/colour_view_look.h"

namespace brisolt {

Face colourViewFace()
{
    return {QStringLiteral("Roman"), QFont::Serif};
}

RunFormat colourViewFormat(int pointSize)
{
    RunFormat format;
    format.face = colourViewFace();
    format.pointSize = pointSize;
    format.bold = true;
    return format;
}

}  // namespace brisolt
