#pragma once
// The colour view's own clipboard format: its text, looks and colours as they are, so that what
// it copies pastes into a colour view without going through HTML, which costs a format for every
// character of its own colour.
//
// Any program may offer data under this type, so it is read with a schema, field by field: a
// version, then each run's text and the properties of its look that a view keeps (its font's,
// each of one fixed type within bounds), then one colour for each UTF-16 unit. Every count is
// checked against the bytes left before anything is allocated; an unknown version, property or
// value, a count the bytes cannot hold, or bytes left over make the whole data broken.
#include "ui/colour_view/pasted_text.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace brisolt {

inline constexpr char colourTextMimeType[] = "application/x-brisolt-colour-text";

// The text as the format holds it. A look's properties other than its font's are left out: the
// view's looks hold none.
QByteArray colourTextData(const PastedText& text);

// The text the data holds, each look as it was written (not yet merged with any look at a
// caret), every colour of its own opaque. Nothing if the data is broken.
std::optional<PastedText> colourTextOf(QByteArrayView data);

}  // namespace brisolt
