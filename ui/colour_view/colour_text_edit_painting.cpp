// How the colour view paints: only the rows in sight, each drawn by Qt as one mask of its
// glyphs and then coloured from the characters' colours, so painting costs about what the
// plain view's does, whatever the number of colours.
#include "ui/colour_view/colour_text_edit.h"
#include "ui/colour_view/colour_text_edit_state.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QRawFont>
#include <QTextFragment>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace brisolt {
namespace {

// A block's text as its layout holds it: the document's characters, with the text an input
// method is composing inserted where the layout shows it. A short block's text is copied once; a
// long one's is read a character at a time, so that a paint never copies a line of art of
// millions of characters.
class LaidOutText {
public:
    explicit LaidOutText(const QTextBlock& block)
        : document_(*block.document()), blockPosition_(block.position()),
          copied_(block.length() <= longestBlockCopied), text_(copied_ ? block.text() : QString()),
          preedit_(block.layout()->preeditAreaText()),
          preeditAt_(preedit_.isEmpty() ? block.length() - 1 : block.layout()->preeditAreaPosition())
    {
    }
    bool composing() const { return !preedit_.isEmpty(); }
    bool composing(int index) const { return index >= preeditAt_ && index < preeditAt_ + int(preedit_.size()); }
    // The document's position of a character not being composed.
    int positionOf(int index) const
    {
        return blockPosition_ + (index < preeditAt_ ? index : index - int(preedit_.size()));
    }
    QChar at(int index) const
    {
        if (composing(index))
            return preedit_.at(index - preeditAt_);
        const int position = positionOf(index);
        return copied_ ? text_.at(position - blockPosition_) : document_.characterAt(position);
    }
    QString mid(int from, int to) const
    {
        if (copied_ && !composing())
            return text_.mid(from, to - from);
        QString text;
        text.reserve(to - from);
        for (int i = from; i < to; ++i)
            text += at(i);
        return text;
    }

private:
    static constexpr int longestBlockCopied = 1 << 16;

    const QTextDocument& document_;
    const int blockPosition_;
    const bool copied_;
    const QString text_;
    const QString preedit_;
    const int preeditAt_;
};

// The characters of a laid-out line from `from` to `to` (positions in the layout's text), with
// where each is drawn: cells[i], its left and right edges, for character from + i.
struct LineSpan {
    int from;
    int to;
    std::vector<std::pair<qreal, qreal>> cells;
    // Whether a glyph's ink crosses into another character's cell (a mark on its letter, an
    // italic letter's tail, a ligature): colouring by cells would show it in a neighbour's colour.
    bool crossesCells = false;
    // Whether glyphs and characters pair off one to one, left to right.
    bool paired = true;
};

// Whether a glyph drawn at `left` reaches more than half a pixel past its cell, which ends at
// `right`. inks keeps each glyph's ink as the font gave it, for the glyphs met again.
bool inkLeavesCell(const QRawFont& font, quint32 glyph, qreal left, qreal right,
                   std::unordered_map<quint32, QRectF>& inks)
{
    auto found = inks.find(glyph);
    if (found == inks.end())
        found = inks.emplace(glyph, font.boundingRect(glyph)).first;
    const QRectF& ink = found->second;
    return !ink.isEmpty() && (ink.left() < -0.5 || left + ink.right() > right + 0.5);
}

// The most characters a width of the view can show, at several to a pixel (marks stacked on
// their letters).
int mostCharactersIn(qreal width)
{
    return int(std::clamp(width, 0.0, 1e6)) * 8 + 16;
}

// Where Qt placed each character. A line's glyph runs give every glyph's place in one walk of
// the line; where glyphs and characters do not pair off one to one (ligatures, marks, right to
// left text), each character's edges are asked of the line on its own: a character right to left
// has its leading edge on its right. A character the caret cannot stand before (a mark on its
// letter, the second half of a pair) is given no cell of its own, and shows in its letter's colour.
LineSpan spanOf(const QTextLine& line, const LaidOutText& text, qreal left, qreal right)
{
    const int lineStart = line.textStart();
    const int lineEnd = lineStart + line.textLength();
    LineSpan span;
    // A character either side of the view, for glyphs that reach past their own places. Right
    // to left, the view's left edge shows the later characters.
    const int atLeft = line.xToCursor(left, QTextLine::CursorOnCharacter);
    const int atRight = line.xToCursor(right, QTextLine::CursorOnCharacter);
    span.from = std::max(lineStart, std::min(atLeft, atRight) - 1);
    span.to = std::min(lineEnd, std::max(atLeft, atRight) + 2);
    // Qt's places past 2^25 pixels into a line wrap around (its fixed-point coordinates), and a
    // line of millions of characters reaches past them: however wrong the places asked, no more
    // characters are taken than the width could show.
    span.to = std::min(span.to, span.from + mostCharactersIn(right - left));
    if (span.from >= span.to)
        return span;

    // One character more where there is one: its place is where the last one ends.
    const int asked = std::min(lineEnd, span.to + 1);
    int characters = 0;
    for (int i = span.from; i < asked; ++i)
        characters += text.at(i).isLowSurrogate() ? 0 : 1;
    std::vector<qreal> glyphEdges;
    glyphEdges.reserve(std::size_t(characters));
    bool paired = true;
    const QList<QGlyphRun> runs = line.glyphRuns(span.from, asked - span.from);
    for (const QGlyphRun& run : runs) {
        paired = paired && !run.isRightToLeft();
        for (const QPointF& position : run.positions())
            glyphEdges.push_back(position.x());
    }
    paired = paired && int(glyphEdges.size()) == characters;
    span.crossesCells = !paired;
    span.paired = paired;
    if (paired) {
        // Each glyph's cell ends where the next glyph starts; a run's last one at its advance.
        std::size_t glyph = 0;
        for (const QGlyphRun& run : runs) {
            const QRawFont font = run.rawFont();
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> advances = font.advancesForGlyphIndexes(indexes);
            std::unordered_map<quint32, QRectF> inks;
            for (qsizetype k = 0; k < indexes.size() && !span.crossesCells; ++k, ++glyph) {
                const qreal x = glyphEdges[glyph];
                const qreal next = glyph + 1 < glyphEdges.size() ? glyphEdges[glyph + 1] : x + advances[k].x();
                span.crossesCells = inkLeavesCell(font, indexes[k], x, std::max(next, x + advances[k].x()), inks);
            }
        }
    }

    span.cells.reserve(std::size_t(span.to - span.from));
    if (!paired) {
        for (int i = span.from; i < span.to; ++i) {
            int leading = i;
            int trailing = i;
            const qreal leadingX = line.cursorToX(&leading, QTextLine::Leading);
            const qreal trailingX = line.cursorToX(&trailing, QTextLine::Trailing);
            if (leading != i)
                span.cells.emplace_back(leadingX, leadingX);
            else
                span.cells.emplace_back(std::min(leadingX, trailingX), std::max(leadingX, trailingX));
        }
        return span;
    }
    std::size_t glyph = 0;
    std::vector<qreal> edges;
    edges.reserve(std::size_t(span.to - span.from + 1));
    for (int i = span.from; i < span.to; ++i)
        edges.push_back(text.at(i).isLowSurrogate() ? edges.back() : glyphEdges[glyph++]);
    if (glyph < glyphEdges.size())
        edges.push_back(glyphEdges[glyph]);
    else if (span.to == lineEnd)
        edges.push_back(line.x() + line.naturalTextWidth());
    else
        edges.push_back(line.cursorToX(span.to));
    for (std::size_t k = 0; k + 1 < edges.size(); ++k)
        span.cells.emplace_back(edges[k], edges[k + 1]);
    // The last character's colour reaches on to the right, over whatever ink it has there.
    span.cells.back().second = std::numeric_limits<qreal>::max();
    return span;
}

// The characters from `from` to `to` of one of a block's lines, the first of them drawn at `x`.
struct Stretch {
    int line;
    int from;
    int to;
    qreal x;
};

// Draws a block as Qt draws rich text, glyph by glyph in the characters' own colours: its text
// laid out again with a format for each stretch of one look and one colour, its lines as the view
// laid them out. Costlier than colouring one mask of the block, so kept for lines whose glyphs
// cross their cells.
//
// text is the block's text; colourOf(i) is the colour character i shows in when not selected;
// `selected` is the selection, drawn over the text as Qt's editors draw it. Given a stretch, only
// its characters are laid out, on its line: a line of art holds thousands of characters, or
// millions, and a format for each costs.
template <typename ColourOf>
void drawInOwnColours(QPainter& painter, const QTextBlock& block, const LaidOutText& text, const QFont& font,
                      QPointF origin, const QRectF& clip, QList<QTextLayout::FormatRange> selected,
                      ColourOf colourOf, std::optional<Stretch> stretch)
{
    const QTextLayout& shown = *block.layout();
    const int from = stretch ? stretch->from : 0;
    const int to = stretch ? stretch->to : block.length() - 1;
    QList<QTextLayout::FormatRange> formats;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int start = std::max(fragment.position() - block.position(), from);
        const int end = std::min(fragment.position() - block.position() + fragment.length(), to);
        for (int first = start; first < end;) {
            int last = first + 1;
            while (last < end && colourOf(last) == colourOf(first))
                ++last;
            QTextCharFormat look = fragment.charFormat();
            look.setForeground(QColor::fromRgb(colourOf(first)));
            formats.append({first - from, last - first, look});
            first = last;
        }
    }
    for (QTextLayout::FormatRange& range : selected)
        range.start -= from;
    QTextLayout exact(text.mid(from, to), font);
    exact.setTextOption(shown.textOption());
    exact.setFormats(formats);
    exact.beginLayout();
    if (stretch) {
        QTextLine line = exact.createLine();
        line.setNumColumns(to - from);
        line.setPosition(QPointF(stretch->x, shown.lineAt(stretch->line).y()));
    } else {
        for (int i = 0; i < shown.lineCount(); ++i) {
            const QTextLine was = shown.lineAt(i);
            QTextLine line = exact.createLine();
            if (!line.isValid())
                break;
            line.setNumColumns(was.textLength());
            line.setPosition(was.position());
        }
    }
    exact.endLayout();
    exact.draw(&painter, origin, selected, clip);
}

// Blocks up to this long are laid out whole when their glyphs cross their cells: a screenful of
// text at the smallest size, and a cost that stays within a paint's.
constexpr int longestBlockLaidOutWhole = 20'000;

// What painting the view's blocks needs of the view, alike for every block.
struct PaintSettings {
    QRect exposed;
    int selectionStart;
    int selectionEnd;
    QColor highlight;
    CharacterColours::Word highlightedText;
    CharacterColours::Word automatic;  // what characters of the automatic colour show in
    std::optional<int> caret;          // where the caret is drawn, if it is
    QColor caretColour;
    int caretWidth;
};

// Paints the view's blocks in sight, one at a time: the selection's highlight, then the glyphs
// drawn by Qt as one mask in `glyphs` and coloured from the characters under them, then the
// caret.
class BlockPainter {
public:
    BlockPainter(QPainter& painter, QImage& glyphs, const PaintSettings& settings, const CharacterColours& colours,
                 const QFont& defaultFont)
        : painter_(painter), glyphImage_(glyphs), glyphs_(&glyphs), settings_(settings), colours_(colours),
          defaultFont_(defaultFont)
    {
    }

    // bounds: the block's rectangle in the viewport.
    void paint(const QTextBlock& block, const QRectF& bounds);

private:
    using Colour = CharacterColours::Word;

    Colour unselectedColourOf(const LaidOutText& text, int index) const
    {
        if (text.composing(index))
            return settings_.automatic;
        const Colour own = colours_.at(std::size_t(text.positionOf(index)));
        return CharacterColours::isAutomatic(own) ? settings_.automatic : own;
    }
    Colour colourOf(const LaidOutText& text, int index) const
    {
        const int position = text.positionOf(index);
        if (!text.composing(index) && position >= settings_.selectionStart && position < settings_.selectionEnd)
            return settings_.highlightedText;
        return unselectedColourOf(text, index);
    }

    void paintHighlight(const QTextBlock& block, QPointF origin);
    void drawGlyphMask(QTextLayout& layout, QPointF origin, const QRect& area);
    void colourGlyphs(const QTextLayout& layout, const LaidOutText& text, const std::vector<LineSpan>& spans,
                      QPointF origin, const QRect& area);
    // For lines whose glyphs cross their cells: the block drawn glyph by glyph, as Qt draws rich
    // text, its selection with it.
    void paintInOwnColours(const QTextBlock& block, const LaidOutText& text, const std::vector<LineSpan>& spans,
                           QPointF origin, const QRect& area);
    void drawCaret(const QTextBlock& block, QPointF origin);

    QPainter& painter_;
    QImage& glyphImage_;
    QPainter glyphs_;
    const PaintSettings& settings_;
    const CharacterColours& colours_;
    const QFont defaultFont_;
    std::vector<Colour> row_;  // one row of colours, reused
};

void BlockPainter::paint(const QTextBlock& block, const QRectF& bounds)
{
    // Glyphs may reach past their lines' boxes, most of all at the smallest sizes: the ink of a
    // line is drawn as far as a line's height above and below it, as Qt's own editors draw it,
    // unclipped.
    QTextLayout& layout = *block.layout();
    const qreal reach = bounds.height() / std::max(1, layout.lineCount());
    const QRect area = bounds.adjusted(0, -reach, 0, reach).toAlignedRect() & settings_.exposed;
    if (area.isEmpty())
        return;
    const QPointF origin = bounds.topLeft();
    const LaidOutText text(block);
    std::vector<LineSpan> spans;
    for (int i = 0; i < layout.lineCount(); ++i)
        spans.push_back(spanOf(layout.lineAt(i), text, settings_.exposed.left() - origin.x(),
                               settings_.exposed.right() - origin.x()));
    const bool crossesCells = std::any_of(spans.begin(), spans.end(), [](const LineSpan& span) { return span.crossesCells; });
    if (crossesCells && !text.composing()) {
        paintInOwnColours(block, text, spans, origin, area);
    } else {
        paintHighlight(block, origin);
        drawGlyphMask(layout, origin, area);
        colourGlyphs(layout, text, spans, origin, area);
        const qreal ratio = glyphImage_.devicePixelRatio();
        painter_.drawImage(QRectF(area), glyphImage_,
                           QRectF(area.left() * ratio, area.top() * ratio, area.width() * ratio, area.height() * ratio));
    }
    drawCaret(block, origin);
}

// Selected text lies on its highlight, painted first; a selected line break shows as a space's
// width of it.
void BlockPainter::paintHighlight(const QTextBlock& block, QPointF origin)
{
    const int blockPosition = block.position();
    const QTextLayout& layout = *block.layout();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const int from = std::max(settings_.selectionStart - blockPosition, line.textStart());
        const int to = std::min(settings_.selectionEnd - blockPosition, line.textStart() + line.textLength());
        if (settings_.selectionStart >= settings_.selectionEnd || from > to)
            continue;
        const qreal left = line.cursorToX(from);
        qreal right = line.cursorToX(to);
        if (settings_.selectionEnd > blockPosition + line.textStart() + line.textLength())
            right += QFontMetricsF(block.charFormat().font()).horizontalAdvance(u' ');
        if (from == to && right == left)
            continue;
        painter_.fillRect(QRectF(origin.x() + left, origin.y() + line.y(), right - left, line.height()),
                          settings_.highlight);
    }
}

void BlockPainter::drawGlyphMask(QTextLayout& layout, QPointF origin, const QRect& area)
{
    glyphs_.setClipRect(area);
    glyphs_.setCompositionMode(QPainter::CompositionMode_Source);
    glyphs_.fillRect(area, Qt::transparent);
    glyphs_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    glyphs_.setPen(Qt::black);
    layout.draw(&glyphs_, origin, {}, area);
}

// Each line's glyphs take the colours of the characters under them: a row of colours one pixel
// high, as wide as the area, stretched over the line.
void BlockPainter::colourGlyphs(const QTextLayout& layout, const LaidOutText& text, const std::vector<LineSpan>& spans,
                                QPointF origin, const QRect& area)
{
    glyphs_.setCompositionMode(QPainter::CompositionMode_SourceIn);
    const auto column = [&](qreal x) {
        return int(std::lround(std::clamp(origin.x() + x - area.left(), 0.0, qreal(area.width()))));
    };
    for (int i = 0; i < layout.lineCount(); ++i) {
        const LineSpan& span = spans[std::size_t(i)];
        if (span.from >= span.to)
            continue;
        row_.assign(std::size_t(area.width()), colourOf(text, span.from));
        for (int c = span.from; c < span.to; ++c) {
            const auto& [left, right] = span.cells[std::size_t(c - span.from)];
            const int start = column(left);
            const int end = column(right);
            std::fill(row_.begin() + start, row_.begin() + std::max(start, end), colourOf(text, c));
        }
        const QTextLine line = layout.lineAt(i);
        // The first and last lines reach as far as their ink, so no glyph is left uncoloured.
        const qreal top = i == 0 ? area.top() : origin.y() + line.y();
        const qreal bottom = i + 1 == layout.lineCount() ? area.bottom() + 1 : origin.y() + line.y() + line.height();
        const QImage colours(reinterpret_cast<const uchar*>(row_.data()), area.width(), 1,
                             area.width() * int(sizeof(Colour)), QImage::Format_ARGB32_Premultiplied);
        glyphs_.drawImage(QRectF(area.left(), top, area.width(), bottom - top), colours);
    }
}

void BlockPainter::paintInOwnColours(const QTextBlock& block, const LaidOutText& text, const std::vector<LineSpan>& spans,
                                     QPointF origin, const QRect& area)
{
    // The selection as Qt's editors draw it: its highlight and its text in the highlighted
    // text's colour, a selected line break as a space's width.
    QList<QTextLayout::FormatRange> selected;
    const int from = std::max(settings_.selectionStart - block.position(), 0);
    const int to = std::min(settings_.selectionEnd - block.position(), block.length());
    if (from < to) {
        QTextCharFormat format;
        format.setBackground(settings_.highlight);
        format.setForeground(QColor::fromRgb(settings_.highlightedText));
        selected.append({from, to - from, format});
    }
    painter_.save();
    painter_.setClipRect(area);
    const auto colour = [&](int index) { return unselectedColourOf(text, index); };
    // A short block is laid out whole, which places glyphs that do not pair off with their
    // characters (right to left, ligatures, marks) exactly as the view's own layout places them.
    // A long one, or a single line that runs left to right, is laid out a line's visible stretch
    // at a time, from where its first character stands.
    const bool leftToRightLine = spans.size() == 1 && spans.front().paired;
    if (block.length() <= longestBlockLaidOutWhole && !leftToRightLine) {
        drawInOwnColours(painter_, block, text, defaultFont_, origin, QRectF(area), selected, colour, std::nullopt);
    } else {
        for (std::size_t i = 0; i < spans.size(); ++i) {
            const LineSpan& span = spans[i];
            if (span.cells.empty())
                continue;
            const qreal x = std::min_element(span.cells.begin(), span.cells.end())->first;
            drawInOwnColours(painter_, block, text, defaultFont_, origin, QRectF(area), selected, colour,
                             Stretch{int(i), span.from, span.to, x});
        }
    }
    painter_.restore();
}

void BlockPainter::drawCaret(const QTextBlock& block, QPointF origin)
{
    const std::optional<int> caret = settings_.caret;
    if (caret && *caret >= block.position() && *caret < block.position() + block.length()) {
        painter_.setPen(settings_.caretColour);
        block.layout()->drawCursor(&painter_, origin, *caret - block.position(), settings_.caretWidth);
    }
}

}  // namespace

void ColourTextEdit::paintEvent(QPaintEvent* event)
{
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize maskSize = viewport()->size() * ratio;
    if (d_->glyphs.size() != maskSize || d_->glyphs.devicePixelRatio() != ratio) {
        d_->glyphs = QImage(maskSize, QImage::Format_ARGB32_Premultiplied);
        d_->glyphs.setDevicePixelRatio(ratio);
    }
    const QAbstractTextDocumentLayout::PaintContext context = getPaintContext();
    const QPalette& palette = context.palette;
    const bool editable = !isReadOnly() || (textInteractionFlags() & Qt::TextSelectableByKeyboard);
    const PaintSettings settings{
        .exposed = event->rect(),
        .selectionStart = textCursor().selectionStart(),
        .selectionEnd = textCursor().selectionEnd(),
        .highlight = palette.color(QPalette::Highlight),
        .highlightedText = CharacterColours::ofRgb(palette.color(QPalette::HighlightedText).rgb()),
        .automatic = CharacterColours::ofRgb(palette.color(QPalette::Text).rgb()),
        .caret = editable ? std::optional(context.cursorPosition) : std::nullopt,
        .caretColour = palette.color(QPalette::Text),
        .caretWidth = cursorWidth(),
    };

    QPainter painter(viewport());
    BlockPainter blocks(painter, d_->glyphs, settings, d_->colours, document()->defaultFont());
    QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && offset.y() <= viewport()->height();
         block = block.next()) {
        const QRectF bounds = blockBoundingRect(block).translated(offset);
        offset.ry() += bounds.height();
        if (block.isVisible())
            blocks.paint(block, bounds);
    }
}

}  // namespace brisolt
