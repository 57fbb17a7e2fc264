#include "convert/colour_text.h"

#include "engine/colour_render.h"
#include "engine/tone_ramp.h"

namespace brisolt {
namespace {

class ImagePixels : public PixelSource {
public:
    explicit ImagePixels(const QImage& rgb32)
        : image_(rgb32), bits_(image_.constBits()), bytesPerLine_(image_.bytesPerLine())
    {
    }
    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }
    TColor pixel(int x, int y) const override
    {
        // The window's picture holder reads the same way; the render stays inside the picture.
        const QRgb rgb = reinterpret_cast<const QRgb*>(bits_ + y * bytesPerLine_)[x];
        return TColor(qRed(rgb)) | TColor(qGreen(rgb)) << 8 | TColor(qBlue(rgb)) << 16;
    }

private:
    const QImage& image_;
    const uchar* bits_;
    qsizetype bytesPerLine_;
};

// The colour view as the render sees it, handing on what is typed.
class TypingView : public ColourTextView {
public:
    explicit TypingView(ColourTyping& typing) : typing_(typing) {}
    void setFontSize(int) override {}
    void caretToEnd() override {}  // the view is empty and nobody else types: always at the end
    void typeChar(char32_t character) override { typing_.type(colour_, character); }
    void hide() override {}
    void show() override {}
    void setInsertionColour(TColor colour) override { colour_ = colour; }

private:
    ColourTyping& typing_;
    TColor colour_ = 0;  // the render sets a colour before it types anything
};

class Field : public TextField {
public:
    explicit Field(std::string text) : text_(std::move(text)), first_(brisolt::firstCharacter(text_)) {}
    std::string text() const override { return text_; }
    char32_t firstCharacter() const override { return first_; }

private:
    std::string text_;
    char32_t first_;
};

class Check : public CheckField {
public:
    explicit Check(bool checked) : checked_(checked) {}
    bool isChecked() const override { return checked_; }

private:
    bool checked_;
};

// The window's button, status bar, clock and formats, which a conversion shows nowhere.
class Unseen : public Switch, public StatusSink, public Clock, public Locale {
public:
    void setEnabled(bool) override {}
    void setPanelText(int, const std::string&) override {}
    std::int64_t nowMs() const override { return 0; }
    std::string longTime(int, int, int) const override { return {}; }
    std::string groupedInteger(std::int64_t) const override { return {}; }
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
    ImagePixels pixelSource(picture);
    TypingView view(typing);
    Unseen unseen;
    const Field art(QString::fromUcs4(&settings.artCharacter, 1).toStdString());
    const Field fontSize(std::to_string(settings.fontSize));
    const Check doubleWidth(settings.doubleWidth);
    ProgressPump pump(progress, std::int64_t(picture.width()) * picture.height() + picture.height());
    std::uint8_t neverCancelled = 0;
    RenderColor({pixelSource, view, unseen, art, fontSize, doubleWidth, unseen, pump, unseen, unseen}, neverCancelled);
}

}  // namespace brisolt
