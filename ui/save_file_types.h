#pragma once
// The file types the window's save dialogs offer, one for each save format of the dialog's view.
#include "documents/save_formats.h"

#include <QString>

namespace brisolt {

// The save dialog's filter for a view: "description|patterns" for each of the view's formats, in
// their order, joined by "|"; the descriptions in the window's language.
QString saveDialogFilterOf(SaveFormat::View view);

}  // namespace brisolt
