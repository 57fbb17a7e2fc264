#include "ui/colour_view/pasted_text.h"

#include "documents/colour_view_look.h"
#include "ui/colour_view/colour_text_format.h"
#include "ui/colour_view/html_nesting.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>

namespace brisolt {
namespace {

QTextCharFormat lookOf(const QTextCharFormat& format, const QTextCharFormat& lookAtCaret)
{
    // Word processors give a size twice, <font size="4" style="font-size:16pt">, and Qt keeps
    // both; the font it makes then takes the relative size. The size in points or pixels wins, as
    // it does in a browser.
    QTextCharFormat sized = format;
    if (sized.hasProperty(QTextFormat::FontPointSize) || sized.hasProperty(QTextFormat::FontPixelSize))
        sized.clearProperty(QTextFormat::FontSizeAdjustment);
    QTextCharFormat own;
    own.setFont(sized.font(), QTextCharFormat::FontPropertiesSpecifiedOnly);
    QTextCharFormat look = lookAtCaret;
    look.merge(own);
    look.clearForeground();
    // Larger glyphs would take gigabytes.
    if (look.hasProperty(QTextFormat::FontPointSize))
        look.setFontPointSize(std::clamp(look.fontPointSize(), 1.0, double(largestFontSize)));
    if (look.hasProperty(QTextFormat::FontPixelSize))
        look.setProperty(QTextFormat::FontPixelSize,
                         std::clamp(look.intProperty(QTextFormat::FontPixelSize), 1, largestFontSize));
    return look;
}

// A document that loads nothing a text names: pasted HTML may name any file as its picture or
// style sheet (/dev/zero, a FIFO), which Qt's reader would read whole.
class DocumentLoadingNothing : public QTextDocument {
protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

CharacterColours::Word colourOf(const QTextCharFormat& format)
{
    if (!format.hasProperty(QTextFormat::ForegroundBrush) || format.foreground().style() == Qt::NoBrush)
        return CharacterColours::automatic;
    return CharacterColours::ofRgb(format.foreground().color().rgb() & 0xFFFFFF);
}

}  // namespace

std::optional<PastedText> pastedRichText(const QMimeData& data, const QTextCharFormat& lookAtCaret)
{
    if (data.hasFormat(QLatin1String(colourTextMimeType))) {
        if (std::optional<PastedText> own = colourTextOf(data.data(QLatin1String(colourTextMimeType)))) {
            for (PastedRun& run : own->runs)
                run.look = lookOf(run.look, lookAtCaret);
            return own;
        }
    }
    if (!data.hasHtml())
        return std::nullopt;
    DocumentLoadingNothing document;
    QTextCursor(&document).insertHtml(htmlWithinNesting(data.html()));

    PastedText pasted;
    const auto add = [&](const QString& text, const QTextCharFormat& format) {
        const QTextCharFormat look = lookOf(format, lookAtCaret);
        if (pasted.runs.empty() || pasted.runs.back().look != look)
            pasted.runs.push_back({{}, look});
        pasted.runs.back().text += text;
        pasted.colours.insert(pasted.colours.end(), std::size_t(text.size()), colourOf(format));
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // HTML gives a line break no colour: it takes that of the line's first character, as a
        // render colours it.
        if (block.position() > 0)
            add(QString(QChar::ParagraphSeparator), block.begin().atEnd() ? block.charFormat()
                                                                         : block.begin().fragment().charFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it)
            add(it.fragment().text(), it.fragment().charFormat());
    }
    return pasted;
}

}  // namespace brisolt
