/*
 * Writes a text as the content XML of an OpenDocument text, in two walks over its runs. The first
 * gathers formats into OdtStyles, because the style definitions stand before the body that refers
 * to them; the second drives BodyWriting, which turns runs and paragraph breaks into elements
 * naming those styles by number. Both stages append to one PieceBuffer string, so the order of
 * calls is the order of the output.
 */
#include "formats/odt_content.h"

#include "formats/odf_text.h"
#include "formats/odt_styles.h"
#include "formats/piece_buffer.h"

namespace brisolt {

const char* const odfNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " office:version=\"1.3\"";

namespace {

// The text: each paragraph in its look's paragraph style, each run in its look's span, and in
// its colour's span inside that.
class BodyWriting : public StyledRunSink {
public:
    // The first paragraph opens here, before a run arrives, so even a text without runs gives one
    // complete paragraph once finish() closes it.
    BodyWriting(const OdtStyles& styles, PieceBuffer& out) : styles_(styles), out_(out), bytes_(out.bytes())
    {
        openParagraph(styles_.firstLook());
    }

    void text(QStringView text, const RunFormat& format) override
    {
        enterLook(styles_.lookOf(format));
        writeRun(text, format.colour);
        out_.handOnWhenFull();
    }

    // A run's end is an exclusive offset into text and the start of the next run: ends 3 and 5
    // give the slices 0 to 3 and 3 to 5. Ends must not descend, and characters past the last one
    // would not be written.
    void textsInColours(QStringView text, const RunFormat& look, std::span<const ColouredRun> runs) override
    {
        enterLook(styles_.lookOf(look));
        qsizetype start = 0;
        for (const ColouredRun& run : runs) {
            writeRun(text.sliced(start, run.end - start), run.colour);
            out_.handOnWhenFull();
            start = run.end;
        }
    }

    void paragraphBreak(const RunFormat& format) override
    {
        closeParagraph();
        openParagraph(styles_.lookOf(format));
        out_.handOnWhenFull();
    }

    void finish() { closeParagraph(); }

private:
    void openParagraph(int look)
    {
        if (look > 0) {
            bytes_ += "<text:p text:style-name=\"P";
            appendDecimal(bytes_, look);
            bytes_ += "\">";
        } else {
            bytes_ += "<text:p>";
        }
        paragraphText_.startParagraph();
        spanLook_ = 0;
    }

    void closeParagraph()
    {
        if (spanLook_ > 0)
            bytes_ += "</text:span>";
        bytes_ += "</text:p>";
    }

    void enterLook(int look)
    {
        if (look == spanLook_)
            return;
        if (spanLook_ > 0)
            bytes_ += "</text:span>";
        bytes_ += "<text:span text:style-name=\"T";
        appendDecimal(bytes_, look);
        bytes_ += "\">";
        spanLook_ = look;
    }

    // paragraphText_ serves runs of whatever colour, so it remembers a space across span borders:
    // "a " followed by " b" writes the second space as an element.
    void writeRun(QStringView text, std::optional<QRgb> colour)
    {
        if (!colour) {
            paragraphText_.append(bytes_, text);
            return;
        }
        bytes_ += "<text:span text:style-name=\"C";
        appendDecimal(bytes_, styles_.colourOf(*colour));
        bytes_ += "\">";
        paragraphText_.append(bytes_, text);
        bytes_ += "</text:span>";
    }

    const OdtStyles& styles_;
    PieceBuffer& out_;
    // PieceBuffer clears this string but never replaces it, so the reference stays good after a
    // piece is handed on.
    std::string& bytes_;
    OdfParagraphText paragraphText_;
    int spanLook_ = 0;  // the look of the span open in the paragraph, or 0
};

}  // namespace

void writeOdtContent(const StyledRuns& runs, const std::function<void(QByteArrayView)>& write)
{
    OdtStyles styles(runs.defaultFace());
    runs.walkFormats(styles);

    PieceBuffer out(write);
    std::string& bytes = out.bytes();
    bytes += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content";
    bytes += odfNamespaces;
    bytes += '>';
    styles.writeFaceDeclarations(bytes);
    styles.writeAutomaticStyles(out);
    bytes += "<office:body><office:text>";
    // Built only now, since its constructor already writes the opening paragraph tag.
    BodyWriting body(styles, out);
    runs.walk(body);
    body.finish();
    bytes += "</office:text></office:body></office:document-content>";
    out.finish();
}

}  // namespace brisolt
