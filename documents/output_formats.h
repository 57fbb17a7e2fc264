#pragma once
// The formats a text is written in, a row a format, for the window and the converter alike: the
// window's save dialogs offer the rows that have a file type for their view's text, in order;
// the converter's --format takes the rows' names, its --help tells of them, and it names its
// files with their extensions. Both write through the row's writer, so both write the same bytes.
#include "documents/screen_text.h"
#include "documents/styled_runs.h"
#include "platform/byte_sink.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisolt {

// The views whose text a format holds.
enum class SourceView { plain, colour };

// Where a writer writes, and what a page needs beyond the text.
struct WriteTarget {
    ByteSink sink;  // takes the bytes a chunk at a time
    // The message of the Error thrown when the writer itself fails to write (the OpenDocument
    // package is built in a temporary file); the sink's errors pass through as they are.
    std::string writeFailure;
    PageSettings page;
};

// A file type of a save dialog of the window.
struct WindowFileType {
    SourceView view;  // whose dialog offers it
    // Marked for translation in the context "brisolt::SaveFileTypes"; the window translates it.
    const char* description;
    const char* patterns;
};

struct OutputFormat {
    std::string_view name;       // --format's name
    std::string_view extension;  // of the converter's files, without the dot
    std::string_view help;       // what --help says it is
    std::optional<WindowFileType> windowFileType;  // none: the converter's alone
    // Whose text it writes: the plain view's (the black-and-white render's), the colour view's.
    bool fromPlainView;
    bool fromColourView;
    bool keepsColours;  // false: the characters alone
    void (*write)(const StyledRuns& runs, const WriteTarget& target);
    // How many times the writer walks the runs' text, for a producer that renders afresh at each
    // walk and reports its progress over them all as one.
    int walksOfText;

    bool writesFrom(SourceView view) const { return view == SourceView::plain ? fromPlainView : fromColourView; }
};

// The window's plain text, then the colour view's RTF (its own format) and OpenDocument, then
// the converter's page and terminal text.
extern const std::array<OutputFormat, 5> outputFormats;

// The row named `name`; null when there is none.
const OutputFormat* outputFormatNamed(std::string_view name);

// The rows the window's save dialog of a view offers, in order.
std::vector<const OutputFormat*> windowSaveFormatsOf(SourceView view);

// What a view's text is saved as unless asked otherwise: the first type its save dialog offers.
const OutputFormat& defaultFormatOf(SourceView view);

}  // namespace brisolt
