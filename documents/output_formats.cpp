/*
 * Keeps the table of formats and the lookups over it. Each row joins a format's description to a
 * function of one shared signature, so a caller finds a row by name or by view and calls its write
 * without knowing which writer runs. The adapters before the table fit the writers to that
 * signature, each passing on just the parts of the target its writer takes. The lookups scan the
 * rows in order and hand out pointers or references into the table, which has static storage, so
 * they stay valid and nobody frees them.
 */
#include "documents/output_formats.h"

#include "documents/odt_writer.h"
#include "documents/plain_text_of_runs.h"
#include "documents/rtf_writer.h"

#include <QtGlobal>

#include <stdexcept>

namespace brisolt {
namespace {

void writePlainTextFile(const StyledRuns& runs, const WriteTarget& target)
{
    writePlainText(runs, target.sink);
}

void writeRtfFile(const StyledRuns& runs, const WriteTarget& target)
{
    writeRtf(runs, target.sink);
}

void writeOdtFile(const StyledRuns& runs, const WriteTarget& target)
{
    writeOdt(runs, target.sink, target.writeFailure);
}

// The page settings go into the head alone; the rows come from the same function as the terminal
// text, told apart by the style.
void writeHtmlPage(const StyledRuns& runs, const WriteTarget& target)
{
    ChunkedOutput output(target.sink);
    output.append(htmlPageHead(target.page).toStdString());
    writeScreenRows(runs, ScreenStyle::html, output);
    output.append(htmlPageTail);
    // Hands on the bytes still gathered; without it the end of the page could be missing.
    output.finish();
}

void writeTerminalText(const StyledRuns& runs, const WriteTarget& target)
{
    ChunkedOutput output(target.sink);
    writeScreenRows(runs, ScreenStyle::ansi, output);
    output.finish();
}

}  // namespace

// Constant-initialised: no file's static objects can see the table before it is filled. The
// window saves RTF under the extension a word processor opens, as the colour view's own format
// has always been saved; the converter names its files .rtf.
constinit const std::array<OutputFormat, 5> outputFormats{{
    {.name = "txt",
     .extension = "txt",
     .help = "the plain text file",
     .windowFileType = WindowFileType{SourceView::plain, QT_TRANSLATE_NOOP("brisolt::SaveFileTypes", "Text  (*.txt)"),
                                      "*.txt"},
     .fromPlainView = true,
     .fromColourView = true,
     .keepsColours = false,
     .write = writePlainTextFile,
     .walksOfText = 2},  // the first chooses the code page (unless the runs' pieces tell it)
    {.name = "rtf",
     .extension = "rtf",
     .help = "the colour view's file",
     .windowFileType = WindowFileType{SourceView::colour,
                                      QT_TRANSLATE_NOOP("brisolt::SaveFileTypes", "Document Word (*.doc)"), "*.doc"},
     .fromPlainView = false,
     .fromColourView = true,
     .keepsColours = true,
     .write = writeRtfFile,
     .walksOfText = 1},
    {.name = "odt",
     .extension = "odt",
     .help = "the colour view as OpenDocument Text, which LibreOffice opens quickly however many colours",
     .windowFileType = WindowFileType{SourceView::colour,
                                      QT_TRANSLATE_NOOP("brisolt::SaveFileTypes", "Документ OpenDocument (*.odt)"),
                                      "*.odt"},
     .fromPlainView = false,
     .fromColourView = true,
     .keepsColours = true,
     .write = writeOdtFile,
     .walksOfText = 1},
    {.name = "html",
     .extension = "html",
     .help = "a standalone page",
     .windowFileType = std::nullopt,
     .fromPlainView = true,
     .fromColourView = true,
     .keepsColours = true,
     .write = writeHtmlPage,
     .walksOfText = 1},
    {.name = "ansi",
     .extension = "ans",
     .help = "text with 24-bit colour escapes for a terminal",
     .windowFileType = std::nullopt,
     .fromPlainView = true,
     .fromColourView = true,
     .keepsColours = true,
     .write = writeTerminalText,
     .walksOfText = 1},
}};

// Matches the whole name, case included, and not the extension: "ansi" finds the last row, "ans"
// gives null.
const OutputFormat* outputFormatNamed(std::string_view name)
{
    for (const OutputFormat& format : outputFormats) {
        if (format.name == name)
            return &format;
    }
    return nullptr;
}

std::vector<const OutputFormat*> windowSaveFormatsOf(SourceView view)
{
    std::vector<const OutputFormat*> rows;
    for (const OutputFormat& format : outputFormats) {
        // Tests the view of the file type, not writesFrom: the txt row can write the colour view's
        // text too, yet the colour dialog offers only rtf and odt. A row without a file type drops
        // out before its view is read.
        if (format.windowFileType && format.windowFileType->view == view)
            rows.push_back(&format);
    }
    return rows;
}

// The order of the rows decides: the colour view gets rtf because that row stands before odt.
const OutputFormat& defaultFormatOf(SourceView view)
{
    const std::vector<const OutputFormat*> offered = windowSaveFormatsOf(view);
    // front() of an empty vector is undefined, so a table with no row for the view must stop here.
    if (offered.empty())
        throw std::logic_error("a view whose save dialog offers no file type");
    // Refers to the table's row, not to the local vector, so it outlives this call.
    return *offered.front();
}

}  // namespace brisolt
