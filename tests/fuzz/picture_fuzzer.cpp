// Feeds arbitrary bytes to the picture readers, then renders whatever they accept, in both
// modes. The first byte chooses the kind of file; the rest is the file's content.
#include "engine/bw_render.h"
#include "engine/colour_render.h"
#include "engine/errors.h"
#include "formats/picture_file.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

namespace {

using namespace brisolt;

class ImagePixels : public PixelSource {
public:
    explicit ImagePixels(const QImage& image) : image_(image.convertToFormat(QImage::Format_RGB32)) {}
    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }
    TColor pixel(int x, int y) const override
    {
        if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height())
            return 0xFFFFFFFF;
        const QRgb rgb = image_.pixel(x, y);
        return TColor(qRed(rgb)) | TColor(qGreen(rgb)) << 8 | TColor(qBlue(rgb)) << 16;
    }

private:
    QImage image_;
};

class CountingView : public ColourTextView {
public:
    void setFontSize(int) override {}
    void caretToEnd() override {}
    void typeChar(char32_t) override { ++typed; }
    void hide() override {}
    void show() override {}
    void setInsertionColour(TColor) override {}
    std::size_t typed = 0;
};

class FixedField : public TextField {
public:
    explicit FixedField(std::string text) : text_(std::move(text)) {}
    std::string text() const override { return text_; }

private:
    std::string text_;
};

class Nothing : public MessagePump, public Switch, public CheckField, public StatusSink, public Clock, public Locale {
public:
    void pump() override {}
    void setEnabled(bool) override {}
    bool isChecked() const override { return true; }
    void setPanelText(int, const std::string&) override {}
    std::int64_t nowMs() const override { return 0; }
    std::string longTime(int, int, int) const override { return {}; }
    std::string groupedInteger(std::int64_t) const override { return {}; }
};

void renderBoth(const QImage& image)
{
    const ImagePixels pixels(image);
    CountingView view;
    FixedField character("@"), size("6");
    Nothing nothing;
    renderBW({pixels, view, {&character, &character, &character, &character, &character}, size, nothing},
             defaultThresholds);
    std::uint8_t stop = 0;
    RenderColor({pixels, view, nothing, character, size, nothing, nothing, nothing, nothing, nothing}, stop);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "picture_fuzzer";
    static char* argv[] = {name, nullptr};
    // Metafiles draw text, which needs fonts, which need a GUI application.
    static QGuiApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)application;

    if (size == 0)
        return 0;
    const Picture::Kind kinds[] = {Picture::Kind::Bitmap, Picture::Kind::Icon, Picture::Kind::Metafile};
    const Picture::Kind kind = kinds[data[0] % 3];
    const QByteArray content(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    try {
        const Picture picture = readPicture(content, kind);
        // Large pictures only make the run slower, not more thorough.
        if (kind == Picture::Kind::Bitmap && qint64(picture.image.width()) * picture.image.height() <= 65536)
            renderBoth(picture.image);
    } catch (const Error&) {
    }
    return 0;
}
