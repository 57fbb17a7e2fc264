/*
 * Reduces a QFont to the plain values of a run's format, and reports formats alone by running the
 * full walk through an adapter.
 */
#include "formats/styled_runs.h"

namespace brisolt {

Face faceOf(const QFont& font)
{
    return {font.family(), font.styleHint()};
}

RunFormat runFormatOf(const QFont& font, std::optional<QRgb> colour)
{
    // Stands when neither size is positive; pixels count at 96 per inch, so 16 give 12 points.
    double pointSize = 12;
    if (font.pointSizeF() > 0)
        pointSize = font.pointSizeF();
    else if (font.pixelSize() > 0)
        pointSize = font.pixelSize() * 0.75;
    return {faceOf(font), pointSize, font.bold(), font.italic(), font.underline(), font.strikeOut(), colour};
}

void StyledRuns::walkFormats(RunFormatSink& sink) const
{
    class FormatsOnly : public StyledRunSink {
    public:
        explicit FormatsOnly(RunFormatSink& sink) : sink_(sink) {}
        // Drops the text but passes on every format, repeats included.
        void text(QStringView, const RunFormat& format) override { sink_.format(format); }
        void paragraphBreak(const RunFormat& format) override { sink_.format(format); }

    private:
        RunFormatSink& sink_;
    } formatsOnly(sink);
    walk(formatsOnly);
}

}  // namespace brisolt
