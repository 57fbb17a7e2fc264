#include "convert/colour_runs.h"

#include "documents/colour_view_look.h"
#include "documents/typed_text.h"
#include "pictures/image_pixels.h"

#include <vector>

namespace brisolt {
namespace {

// Where the view's document starts a paragraph when the character is typed into it: at a line
// break, and at every character that its cursor inserts as a paragraph break.
bool startsParagraph(char32_t character)
{
    return character == lineBreak || character == U'\n' || character == QChar::ParagraphSeparator
           || character == 0xFDD0 || character == 0xFDD1;  // the document's frame marks
}

// What the render types, gathered into runs of one colour and handed on a paragraph at a time.
class RunGathering : public ColourTyping {
public:
    RunGathering(StyledRunSink& sink, RunFormat look) : sink_(sink), look_(std::move(look)) {}

    void type(RgbColour colour, char32_t character) override
    {
        const QRgb rgb = rgbOfEngineColour(colour);
        if (startsParagraph(character)) {
            handOnText();
            look_.colour = rgb;
            sink_.paragraphBreak(look_);
            return;
        }
        if (runs_.empty() || runs_.back().colour != rgb)
            runs_.push_back({rgb, 0});
        appendCodePoint(text_, character);
        runs_.back().end = qsizetype(text_.size());
    }

    void handOnText()
    {
        if (runs_.empty())
            return;
        sink_.textsInColours(QStringView(text_.data(), qsizetype(text_.size())), look_, runs_);
        text_.clear();  // both keep their buffers for the next paragraph
        runs_.clear();
    }

private:
    StyledRunSink& sink_;
    RunFormat look_;  // the runs' look but for their colours
    std::u16string text_;
    std::vector<ColouredRun> runs_;
};

}  // namespace

RenderedColourRuns::RenderedColourRuns(const QImage& picture, const ColourRenderSettings& settings,
                                       const PixelProgress& progress, int walks)
    : picture_(picture), settings_(settings), progress_(progress, walks)
{
}

Face RenderedColourRuns::defaultFace() const
{
    return colourViewFace();
}

void RenderedColourRuns::walk(StyledRunSink& sink) const
{
    RunGathering gathering(sink, colourViewFormat(settings_.fontSize));
    colourRender(picture_, settings_, gathering, progress_.nextWalk());
    gathering.handOnText();
}

void RenderedColourRuns::walkFormats(RunFormatSink& sink) const
{
    const RunFormat look = colourViewFormat(settings_.fontSize);
    sink.expectAtMost(std::size_t(picture_.width()) * std::size_t(picture_.height()));
    // A pixel of a 32-bit RGB picture is the QRgb of its colour, opaque: the rows are the
    // colours as they are. The break that starts a row is in its first pixel's colour, so the
    // row alone gives every colour's first use.
    for (int y = 0; y < picture_.height(); ++y)
        sink.formatsInColours(look,
                              {reinterpret_cast<const QRgb*>(picture_.constScanLine(y)), std::size_t(picture_.width())},
                              {});
}

}  // namespace brisolt
