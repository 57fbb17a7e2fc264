#include "colour_text.h"

#include "colour_render.h"
#include "coloured_runs.h"
#include "rtf_writer.h"
#include "text_file_writer.h"
#include "tone_ramp.h"

#include <QTextCursor>
#include <QTextDocument>

namespace brisolt {
namespace {

class ImagePixels : public PixelSource {
public:
    explicit ImagePixels(const QImage& rgb32) : image_(rgb32) {}
    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }
    TColor pixel(int x, int y) const override
    {
        // The window's picture holder reads the same way; the render stays inside the picture.
        const QRgb rgb = reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x];
        return TColor(qRed(rgb)) | TColor(qGreen(rgb)) << 8 | TColor(qBlue(rgb)) << 16;
    }

private:
    const QImage& image_;
};

class RecordingView : public ColourTextView {
public:
    explicit RecordingView(std::vector<ColouredCharacter>& typed) : typed_(typed) {}
    void setFontSize(int) override {}
    void caretToEnd() override {}  // the view is empty and nobody else types: always at the end
    void typeChar(char32_t character) override { typed_.push_back({colour_, character}); }
    void hide() override {}
    void show() override {}
    void setInsertionColour(TColor colour) override { colour_ = colour; }

private:
    std::vector<ColouredCharacter>& typed_;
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
    ProgressPump(const std::function<void(std::int64_t, std::int64_t)>& progress, std::int64_t total)
        : progress_(progress), total_(total)
    {
    }
    void pump() override
    {
        if (progress_ && ++calls_ % reportEvery == 0)
            progress_(calls_, total_);
    }

private:
    static constexpr std::int64_t reportEvery = 1 << 16;
    const std::function<void(std::int64_t, std::int64_t)>& progress_;
    std::int64_t total_;
    std::int64_t calls_ = 0;
};

// The colour view's document after the render, built as the window's view builds it.
void fillDocument(QTextDocument& document, const std::vector<ColouredCharacter>& typed, int fontSize)
{
    QFont font = colourViewFont();
    font.setPointSize(fontSize);
    document.setDefaultFont(font);
    document.setUndoRedoEnabled(false);
    ColouredRuns runs;
    for (const ColouredCharacter& c : typed)
        runs.type(c.character, c.colour);
    QTextCursor cursor(&document);
    runs.insertAt(cursor, font);
}

}  // namespace

std::vector<ColouredCharacter> colourRender(const QImage& picture, const ColourRenderSettings& settings,
                                            const std::function<void(std::int64_t, std::int64_t)>& progress)
{
    const QImage rgb = picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    std::vector<ColouredCharacter> typed;
    const std::int64_t pixels = std::int64_t(rgb.width()) * rgb.height();
    typed.reserve(std::size_t(pixels * (settings.doubleWidth ? 2 : 1) + rgb.height()));

    ImagePixels pixelSource(rgb);
    RecordingView view(typed);
    Unseen unseen;
    const Field art(QString::fromUcs4(&settings.artCharacter, 1).toStdString());
    const Field fontSize(std::to_string(settings.fontSize));
    const Check doubleWidth(settings.doubleWidth);
    ProgressPump pump(progress, pixels + rgb.height());
    std::uint8_t neverCancelled = 0;
    RenderColor({pixelSource, view, unseen, art, fontSize, doubleWidth, unseen, pump, unseen, unseen}, neverCancelled);
    return typed;
}

QByteArray colourRtfFile(const std::vector<ColouredCharacter>& typed, int fontSize)
{
    QTextDocument document;
    fillDocument(document, typed, fontSize);
    return documentToRtf(document);
}

QByteArray colourTextFile(const std::vector<ColouredCharacter>& typed)
{
    QTextDocument document;
    fillDocument(document, typed, 1);
    return plainTextFileBytes(document.toPlainText());
}

}  // namespace brisolt
