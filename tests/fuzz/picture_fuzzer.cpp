// Feeds arbitrary bytes to the picture readers, then renders whatever they accept, in both
// modes. The first byte chooses the kind of file; the rest is the file's content.
#include "engine/bw_render.h"
#include "engine/colour_render.h"
#include "base/errors.h"
#include "engine/stand_ins.h"
#include "pictures/image_pixels.h"
#include "pictures/picture_file.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

namespace {

using namespace brisolt;

class CountingView : public ColourTextView {
public:
    void setFontSize(int) override {}
    void caretToEnd() override {}
    void typeChar(char32_t) override { ++typed; }
    void hide() override {}
    void show() override {}
    void setInsertionColour(RgbColour) override {}
    std::size_t typed = 0;
};

void renderBoth(const QImage& image)
{
    const ImagePixels pixels(image);
    CountingView view;
    const StoredField character("@"), size("6");
    const StoredCheck doubleWidth(true);
    IdlePump pump;
    UnseenControls unseen;
    renderBlackAndWhite({pixels, view, {&character, &character, &character, &character, &character}, size, pump},
             defaultThresholds);
    std::uint8_t stop = 0;
    renderColour({pixels, view, unseen, character, size, doubleWidth, unseen, pump, unseen}, stop);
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
