#include "documents/save_formats.h"

#include "documents/odt_writer.h"
#include "documents/plain_text_of_runs.h"
#include "documents/rtf_writer.h"

namespace brisolt {
namespace {

// Only the OpenDocument writer stages its bytes, and so can fail by itself.
void writePlainTextFile(const StyledRuns& runs, const ByteSink& sink, const std::string&)
{
    writePlainText(runs, sink);
}

void writeRtfFile(const StyledRuns& runs, const ByteSink& sink, const std::string&)
{
    writeRtf(runs, sink);
}

}  // namespace

// Constant-initialised: no file's static objects can see the table before it is filled.
constinit const std::array<SaveFormat, 3> saveFormats{{
    // The first walk chooses the code page (unless the runs' pieces tell it).
    {"txt", SaveFormat::View::plain, writePlainTextFile, 2},
    // The window saves RTF under the extension a word processor opens (its save dialog's file
    // types); the converter names its files .rtf.
    {"rtf", SaveFormat::View::colour, writeRtfFile, 1},
    {"odt", SaveFormat::View::colour, writeOdt, 1},
}};

std::vector<const SaveFormat*> saveFormatsOf(SaveFormat::View view)
{
    std::vector<const SaveFormat*> rows;
    for (const SaveFormat& format : saveFormats) {
        if (format.view == view)
            rows.push_back(&format);
    }
    return rows;
}

}  // namespace brisolt
