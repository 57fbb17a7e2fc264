#include "ui/colour_view/pasted_text.h"

#include "documents/coloured_runs.h"

#include <QDataStream>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>

#include <algorithm>

namespace brisolt {
namespace {

constexpr quint32 colourTextVersion = 1;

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

// The view's own format, each look kept within what the view shows; nothing if it is broken.
std::optional<PastedText> colourTextOf(const QByteArray& bytes, const QTextCharFormat& lookAtCaret)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 version = 0, runs = 0;
    in >> version >> runs;
    // Each run and each colour takes some bytes: counts beyond the data's size are lies.
    if (in.status() != QDataStream::Ok || version != colourTextVersion || runs > quint32(bytes.size()))
        return std::nullopt;
    PastedText pasted;
    qsizetype length = 0;
    for (quint32 i = 0; i < runs; ++i) {
        PastedRun run;
        QTextFormat look;
        in >> run.text >> look;
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        run.look = lookOf(look.toCharFormat(), lookAtCaret);
        length += run.text.size();
        pasted.runs.push_back(std::move(run));
    }
    quint32 colours = 0;
    in >> colours;
    if (in.status() != QDataStream::Ok || colours != quint32(length) || colours > quint32(bytes.size() / 4))
        return std::nullopt;
    pasted.colours.resize(colours);
    for (CharacterColours::Word& colour : pasted.colours)
        in >> colour;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return pasted;
}

CharacterColours::Word colourOf(const QTextCharFormat& format)
{
    if (!format.hasProperty(QTextFormat::ForegroundBrush) || format.foreground().style() == Qt::NoBrush)
        return CharacterColours::automatic;
    return CharacterColours::ofRgb(format.foreground().color().rgb() & 0xFFFFFF);
}

}  // namespace

QByteArray colourTextData(const PastedText& text)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << colourTextVersion << quint32(text.runs.size());
    for (const PastedRun& run : text.runs)
        out << run.text << QTextFormat(run.look);
    out << quint32(text.colours.size());
    for (const CharacterColours::Word colour : text.colours)
        out << colour;
    return bytes;
}

std::optional<PastedText> pastedRichText(const QMimeData& data, const QTextCharFormat& lookAtCaret)
{
    if (data.hasFormat(QLatin1String(colourTextMimeType))) {
        if (std::optional<PastedText> own = colourTextOf(data.data(QLatin1String(colourTextMimeType)), lookAtCaret))
            return own;
    }
    if (!data.hasHtml())
        return std::nullopt;
    QTextDocument document;
    QTextCursor(&document).insertFragment(QTextDocumentFragment::fromHtml(data.html()));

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
