/*
 * Turns styled runs into content.xml in passes: the formats are first gathered into numbered
 * styles, the styles are written out, and only then is the text walked, each run naming its styles
 * by number. One OdtStyles serves all the passes, and the body looks up a pair for every format on
 * a background, so that its numbers agree with the styles already written. Inside a paragraph a
 * look's span stays open from run to run, while a colour's span opens and closes with its run.
 */
#include "documents/odt_content.h"

#include "documents/odf_text.h"
#include "documents/odt_styles.h"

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
// its colour's span, or its colour-and-background pair's, inside that.
class BodyWriting : public StyledRunSink {
public:
    // Opens the first paragraph itself, as paragraphBreak() opens only those after a break. A text
    // with no formats has look 0 and still gets one plain paragraph.
    BodyWriting(const OdtStyles& styles, ChunkedOutput& out) : styles_(styles), bytes_(out)
    {
        openParagraph(styles_.firstLook());
    }

    void text(QStringView text, const RunFormat& format) override
    {
        enterLook(styles_.lookOf(format));
        writeRun(text, format.colour, format.background);
    }

    void textsInColours(QStringView text, const RunFormat& look, std::span<const ColouredRun> runs) override
    {
        enterLook(styles_.lookOf(look));
        qsizetype start = 0;
        // Each run's end is an offset into the whole text, not a length: ends 3 and 5 give
        // characters 0 to 2, then 3 and 4.
        for (const ColouredRun& run : runs) {
            writeRun(text.sliced(start, run.end - start), run.colour, run.background);
            start = run.end;
        }
    }

    void paragraphBreak(const RunFormat& format) override
    {
        // Its pair has no span, but is met all the same: each walk of the text meets the same
        // pairs, or pairs numbered as they come would be numbered apart.
        if (format.background)
            styles_.pairOf(format.colour, *format.background);
        closeParagraph();
        openParagraph(styles_.lookOf(format));
    }

    void finish() { closeParagraph(); }

private:
    void openParagraph(int look)
    {
        if (look > 0) {
            bytes_.append("<text:p text:style-name=\"P");
            bytes_.appendNumber(look);
            bytes_.append("\">");
        } else {
            bytes_.append("<text:p>");
        }
        paragraphText_.startParagraph();
        // No look's span outlives its paragraph, so the first run of the next must open its own,
        // even in the same look.
        spanLook_ = 0;
    }

    void closeParagraph()
    {
        if (spanLook_ > 0)
            bytes_.append("</text:span>");
        bytes_.append("</text:p>");
    }

    // Relies on no colour's span being open, which holds because writeRun() closes its own before
    // it returns.
    void enterLook(int look)
    {
        if (look == spanLook_)
            return;
        if (spanLook_ > 0)
            bytes_.append("</text:span>");
        bytes_.append("<text:span text:style-name=\"T");
        bytes_.appendNumber(look);
        bytes_.append("\">");
        spanLook_ = look;
    }

    void writeRun(QStringView text, std::optional<QRgb> colour, std::optional<QRgb> background)
    {
        if (!colour && !background) {
            paragraphText_.append(bytes_, text);
            return;
        }
        if (background) {
            bytes_.append("<text:span text:style-name=\"D");
            bytes_.appendNumber(styles_.pairOf(colour, *background));
        } else {
            bytes_.append("<text:span text:style-name=\"C");
            bytes_.appendNumber(styles_.colourOf(*colour));
        }
        bytes_.append("\">");
        // The same paragraphText_ goes on through all the paragraph's spans, so a space that ends
        // one run and a space that starts the next are still seen as neighbours, and the second is
        // written as an element.
        paragraphText_.append(bytes_, text);
        bytes_.append("</text:span>");
    }

    const OdtStyles& styles_;
    ChunkedOutput& bytes_;
    OdfParagraphText paragraphText_;
    int spanLook_ = 0;  // the look of the span open in the paragraph, or 0
};

}  // namespace

void writeOdtContent(const StyledRuns& runs, const ByteSink& sink)
{
    OdtStyles styles(runs.defaultFace());
    runs.walkFormats(styles);
    styles.numberPairs(runs);

    ChunkedOutput bytes(sink);
    bytes.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content");
    bytes.append(odfNamespaces);
    bytes.append('>');
    styles.writeFaceDeclarations(bytes);
    styles.writeAutomaticStyles(bytes, runs);
    bytes.append("<office:body><office:text>");
    BodyWriting body(styles, bytes);
    runs.walk(body);
    // No break follows the last paragraph, so it is closed here.
    body.finish();
    bytes.append("</office:text></office:body></office:document-content>");
    bytes.finish();
}

}  // namespace brisolt
