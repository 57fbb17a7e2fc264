#include "ui/window_fonts.h"

#include "documents/colour_view_look.h"

#include <QCoreApplication>

namespace brisolt {
namespace {

// Runs as the application object is made, before any widget measures a text: Qt keeps the face
// it found for a font, so a substitution added later would not reach fonts already in use.
void substituteStandIns()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QString::fromLatin1(msSansSerifStandIn));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(substituteStandIns)

QFont msSansSerif(bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"), 8, bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont colourViewFont()
{
    const Face face = colourViewFace();
    QFont font(face.family, 8, QFont::Bold);
    font.setStyleHint(face.kind);
    return font;
}

}  // namespace brisolt
