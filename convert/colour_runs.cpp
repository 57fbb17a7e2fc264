#include "convert/colour_runs.h"

#include "formats/coloured_runs.h"
#include "formats/image_pixels.h"

namespace brisolt {
namespace {

// Where the view's document starts a paragraph when the character is typed into it: at a line
// break, and at every character that its cursor inserts as a paragraph break.
bool startsParagraph(char32_t character)
{
    return character == lineBreak || character == U'\n' || character == QChar::ParagraphSeparator
           || character == 0xFDD0 || character == 0xFDD1;  // the document's frame marks
}

// What the render types, gathered into runs of one colour.
class RunGathering : public ColourTyping {
public:
    RunGathering(StyledRunSink& sink, RunFormat format) : sink_(sink), format_(std::move(format)) {}

    void type(TColor colour, char32_t character) override
    {
        const QRgb rgb = rgbOfEngineColour(colour);
        if (startsParagraph(character)) {
            handOnText();
            format_.colour = rgb;
            sink_.paragraphBreak(format_);
            return;
        }
        if (format_.colour != rgb)
            handOnText();
        format_.colour = rgb;
        appendCodePoint(text_, character);
    }

    void handOnText()
    {
        if (text_.empty())
            return;
        sink_.text(QStringView(text_.data(), qsizetype(text_.size())), format_);
        text_.clear();  // keeps its buffer for the next run
    }

private:
    StyledRunSink& sink_;
    RunFormat format_;  // the colour of the text gathered, once there is some
    std::u16string text_;
};

}  // namespace

RenderedColourRuns::RenderedColourRuns(const QImage& picture, const ColourRenderSettings& settings,
                                       const PixelProgress& progress, int walks)
    : picture_(picture), settings_(settings), progress_(progress), walks_(walks)
{
}

Face RenderedColourRuns::defaultFace() const
{
    return colourViewFace();
}

void RenderedColourRuns::walk(StyledRunSink& sink) const
{
    RunGathering gathering(sink, colourViewFormat(settings_.fontSize));
    const int walk = walksDone_++;
    const PixelProgress ofAllWalks = [&](std::int64_t done, std::int64_t total) {
        progress_(walk * total + done, walks_ * total);
    };
    colourRender(picture_, settings_, gathering, progress_ ? ofAllWalks : PixelProgress());
    gathering.handOnText();
}

void RenderedColourRuns::walkFormats(RunFormatSink& sink) const
{
    RunFormat format = colourViewFormat(settings_.fontSize);
    const RgbPixelReader pixels(picture_);
    sink.expectAtMost(std::size_t(pixels.width()) * std::size_t(pixels.height()));
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            format.colour = rgbOfEngineColour(pixels.at(x, y));
            sink.format(format);
        }
    }
}

}  // namespace brisolt
