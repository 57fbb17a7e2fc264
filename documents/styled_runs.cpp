/*
 * Makes run formats from Qt fonts and gives the sinks' bulk calls a default in terms of their
 * single ones. A batch becomes one call a run, pieces are joined and split at their newlines, and
 * walkFormats() does a full walk() through a sink that drops the text and passes on the formats.
 */
#include "documents/styled_runs.h"

namespace brisolt {

Face faceOf(const QFont& font)
{
    return {font.family(), font.styleHint()};
}

RunFormat runFormatOf(const QFont& font, std::optional<QRgb> colour)
{
    // Qt reports -1 for the unit a font was not sized in. A font of 16 pixels becomes 16 * 0.75 =
    // 12 points.
    double pointSize = 12;
    if (font.pointSizeF() > 0)
        pointSize = font.pointSizeF();
    else if (font.pixelSize() > 0)
        pointSize = font.pixelSize() * 0.75;
    return {faceOf(font), pointSize, font.bold(), font.italic(), font.underline(), font.strikeOut(), colour, {}};
}

void StyledRunSink::textsInColours(QStringView text, const RunFormat& look, std::span<const ColouredRun> runs)
{
    RunFormat coloured = look;
    qsizetype start = 0;
    for (const ColouredRun& run : runs) {
        coloured.colour = run.colour;
        coloured.background = run.background;
        // The parameter hides the method of the same name, hence this->.
        this->text(text.sliced(start, run.end - start), coloured);
        start = run.end;
    }
}

void StyledRunSink::piecesInOrder(std::span<const QString> pieces, std::span<const std::uint8_t> order,
                                  const RunFormat& format)
{
    QString joined;
    for (const std::uint8_t piece : order)
        joined += pieces[piece];
    const QStringView all(joined);
    qsizetype start = 0;
    // "ab\n\nc" gives text "ab", two breaks, text "c": the empty stretch is skipped because text()
    // must never get an empty run.
    for (qsizetype end = all.indexOf(u'\n'); end >= 0; start = end + 1, end = all.indexOf(u'\n', start)) {
        if (end > start)
            text(all.sliced(start, end - start), format);
        paragraphBreak(format);
    }
    if (start < all.size())
        text(all.sliced(start), format);
}

void RunFormatSink::formatsInColours(const RunFormat& look, std::span<const QRgb> colours,
                                     std::span<const QRgb> backgrounds)
{
    RunFormat coloured = look;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        coloured.colour = colours[i];
        // Without backgrounds each format keeps the one in look.
        if (!backgrounds.empty())
            coloured.background = backgrounds[i];
        format(coloured);
    }
}

void StyledRuns::walkFormats(RunFormatSink& sink) const
{
    class FormatsOnly : public StyledRunSink {
    public:
        explicit FormatsOnly(RunFormatSink& sink) : sink_(sink) {}
        void text(QStringView, const RunFormat& format) override { sink_.format(format); }
        void paragraphBreak(const RunFormat& format) override { sink_.format(format); }

    private:
        RunFormatSink& sink_;
    } formatsOnly(sink);
    walk(formatsOnly);
}

}  // namespace brisolt
