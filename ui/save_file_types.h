#pragma once
// The file types the window's save dialogs offer: the output formats' window file types, in the
// window's language.
#include "documents/output_formats.h"

#include <QString>

namespace brisolt {

// The save dialog's filter for a view: "description|patterns" for each format its dialog offers,
// in their order, joined by "|".
QString saveDialogFilterOf(SourceView view);

}  // namespace brisolt
