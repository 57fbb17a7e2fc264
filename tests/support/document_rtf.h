#pragma once
// A document's whole content as the RTF writer writes it, in one piece: what the tests compare
// and hand to LibreOffice.
#include <QByteArray>
#include <QRgb>
#include <QTextDocument>

#include <optional>

namespace brisolt::testing {

// writeRtf over the document's runs. Characters whose format names no colour are written in
// unformattedColour when there is one (the colour a view shows them in), in the automatic colour
// otherwise.
QByteArray documentToRtf(const QTextDocument& document, std::optional<QRgb> unformattedColour = std::nullopt);

}  // namespace brisolt::testing
