#include "convert/colour_text.h"

#include "engine/colour_render.h"
#include "engine/stand_ins.h"
#include "pictures/image_pixels.h"

namespace brisolt {
namespace {

// The colour view as the render sees it, handing on what is typed.
class TypingView : public ColourTextView {
public:
    explicit TypingView(ColourTyping& typing) : typing_(typing) {}
    void setFontSize(int) override {}
    void caretToEnd() override {}  // the view is empty and nobody else types: always at the end
    void typeChar(char32_t character) override { typing_.type(colour_, character); }
    void hide() override {}
    void show() override {}
    void setInsertionColour(RgbColour colour) override { colour_ = colour; }

private:
    ColourTyping& typing_;
    RgbColour colour_ = 0;  // the render sets a colour before it types anything
};

// Counts the render's pumps (one before every row and every pixel) for the progress display.
class ProgressPump : public MessagePump {
public:
    ProgressPump(const PixelProgress& progress, std::int64_t total) : progress_(progress), total_(total) {}
    void pump() override
    {
        if (progress_ && ++calls_ % reportEvery == 0)
            progress_(calls_, total_);
    }

private:
    static constexpr std::int64_t reportEvery = 1 << 16;
    const PixelProgress& progress_;
    std::int64_t total_;
    std::int64_t calls_ = 0;
};

}  // namespace

void colourRender(const QImage& picture, const ColourRenderSettings& settings, ColourTyping& typing,
                  const PixelProgress& progress)
{
    const ImagePixels pixelSource(picture);
    TypingView view(typing);
    UnseenControls unseen;
    const StoredField art(QString::fromUcs4(&settings.artCharacter, 1).toStdString());
    const StoredField fontSize(std::to_string(settings.fontSize));
    const StoredCheck doubleWidth(settings.doubleWidth);
    ProgressPump pump(progress, std::int64_t(picture.width()) * picture.height() + picture.height());
    std::uint8_t neverCancelled = 0;
    renderColour({.picture = pixelSource,
                  .view = view,
                  .renderButton = unseen,
                  .artCharacter = art,
                  .fontSize = fontSize,
                  .doubleWidth = doubleWidth,
                  .status = unseen,
                  .pump = pump,
                  .clock = unseen},
                 neverCancelled);
}

}  // namespace brisolt
