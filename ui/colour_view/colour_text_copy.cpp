#include "ui/colour_view/colour_text_copy.h"

#include "documents/html_writer.h"
#include "documents/run_format_cache.h"
#include "documents/rtf_writer.h"
#include "ui/colour_view/colour_text_format.h"
#include "ui/colour_view/colour_view_runs.h"

namespace brisolt {
namespace {

const QString plainTextType = QStringLiteral("text/plain");
const QString htmlType = QStringLiteral("text/html");
const QString rtfType = QStringLiteral("text/rtf");

// The copied text walked as the view's own text is walked for a save: each line break in the
// look of the line it starts and in its own colour, the characters of one look between breaks
// handed on together.
class CopiedRuns : public StyledRuns {
public:
    CopiedRuns(const PastedText& text, const Face& defaultFace, std::optional<QRgb> unformattedColour)
        : copied_(text), defaultFace_(defaultFace), unformattedColour_(unformattedColour)
    {
    }
    Face defaultFace() const override { return defaultFace_; }
    void walk(StyledRunSink& sink) const override
    {
        // A look's stretch may be split over runs whose formats differ in what no file shows.
        QString stretch;
        std::optional<RunFormat> stretchLook;
        std::size_t stretchStart = 0;
        std::size_t position = 0;
        const auto handOn = [&] {
            if (!stretch.isEmpty())
                walkInColours(
                    stretch, [&](qsizetype i) { return copied_.colours[stretchStart + std::size_t(i)]; }, *stretchLook,
                    unformattedColour_, sink);
            stretch.clear();
        };
        for (const PastedRun& run : copied_.runs) {
            const RunFormat look = runFormatOf(run.look.font(), std::nullopt);
            if (look != stretchLook) {
                handOn();
                stretchLook = look;
            }
            for (const QChar character : run.text) {
                if (character == QChar::ParagraphSeparator) {
                    handOn();
                    RunFormat format = look;
                    format.colour = colourOf(copied_.colours[position]);
                    sink.paragraphBreak(format);
                } else {
                    if (stretch.isEmpty())
                        stretchStart = position;
                    stretch += character;
                }
                ++position;
            }
        }
        handOn();
    }

private:
    std::optional<QRgb> colourOf(CharacterColours::Word word) const
    {
        return CharacterColours::isAutomatic(word) ? unformattedColour_ : std::optional<QRgb>(QRgb(word));
    }

    const PastedText& copied_;
    const Face defaultFace_;
    const std::optional<QRgb> unformattedColour_;
};

// The text as a plain-text editor copies it: line breaks as newlines, no-break spaces as spaces.
QString plainTextOf(const PastedText& text)
{
    QString plain;
    for (const PastedRun& run : text.runs)
        plain += run.text;
    for (QChar& character : plain) {
        switch (character.unicode()) {
        case 0xfdd0:  // the start and end of a frame, which Qt's documents mark in their text
        case 0xfdd1:
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            character = u'\n';
            break;
        case QChar::Nbsp:
            character = u' ';
            break;
        default:
            break;
        }
    }
    return plain;
}

}  // namespace

ColourTextCopy::ColourTextCopy(PastedText text, const Face& defaultFace, std::optional<QRgb> unformattedColour)
    : text_(std::move(text)), defaultFace_(defaultFace), unformattedColour_(unformattedColour)
{
}

QStringList ColourTextCopy::formats() const
{
    return {plainTextType, htmlType, rtfType, QLatin1String(colourTextMimeType)};
}

QVariant ColourTextCopy::retrieveData(const QString& mimeType, QMetaType) const
{
    // Text and HTML as strings, the rest as bytes: Qt converts each for whoever asks as it would
    // the data set on a plain QMimeData.
    if (!hasFormat(mimeType))
        return {};
    if (mimeType == plainTextType)
        return plainTextOf(text_);
    const CopiedRuns runs(text_, defaultFace_, unformattedColour_);
    if (mimeType == htmlType)
        return QString::fromUtf8(runsToHtml(runs));
    if (mimeType == rtfType) {
        QByteArray rtf;
        writeRtf(runs, [&rtf](QByteArrayView chunk) { rtf.append(chunk); });
        return rtf;
    }
    return colourTextData(text_);
}

}  // namespace brisolt
