#pragma once
// The files a text is saved as, a row a format. The window's save dialogs offer a file type for
// each of their view's rows, in order; the converter's --format takes the rows' names; both
// write through the row's writer, so both write the same bytes.
#include "documents/styled_runs.h"
#include "platform/byte_sink.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace brisolt {

struct SaveFormat {
    enum class View { plain, colour };

    std::string_view name;  // --format's name, also the extension of the converter's files
    View view;              // the view whose text the window saves in it
    // Walks the runs at most `textWalks` times. writeFailure: the message of the Error thrown
    // when the writer itself fails to write (the OpenDocument package is built in a temporary
    // file).
    void (*write)(const StyledRuns& runs, const ByteSink& sink, const std::string& writeFailure);
    int textWalks;
};

// Plain text, then the colour view's RTF (its own format, first in its dialog) and OpenDocument.
extern const std::array<SaveFormat, 3> saveFormats;
inline const SaveFormat& plainTextFormat() { return saveFormats[0]; }
inline const SaveFormat& rtfFormat() { return saveFormats[1]; }

// The rows of a view, in the order its save dialog lists them.
std::vector<const SaveFormat*> saveFormatsOf(SaveFormat::View view);

}  // namespace brisolt
