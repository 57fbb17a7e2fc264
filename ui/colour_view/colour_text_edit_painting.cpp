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

// Where Qt placed each character. A line's glyph runs give every glyph's place in one walk of
// the line; where glyphs and characters do not pair off one to one (ligatures, marks, right to
// left text), each character's edges are asked of the line on its own: a character right to left
// has its leading edge on its right. A character the caret cannot stand before (a mark on its
// letter, the second half of a pair) is given no cell of its own, and shows in its letter's colour.
LineSpan spanOf(const QTextLine& line, const QString& text, qreal left, qreal right)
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

// Draws a block as Qt draws rich text, glyph by glyph in the characters' own colours: its text
// laid out again with a format for each stretch of one look and one colour, its lines as the view
// laid them out. Costlier than colouring one mask of the block, so kept for lines whose glyphs
// cross their cells.
//
// colourOf(i) is the colour character i shows in when not selected; `selected` is the selection,
// drawn over the text as Qt's editors draw it. Only the characters from `from` to `to` are laid
// out where a block of one line runs left to right, `from` where the view placed it at `x`: a
// line of art holds thousands of characters, and a format for each costs.
template <typename ColourOf>
void drawInOwnColours(QPainter& painter, const QTextBlock& block, const QFont& font, QPointF origin,
                      const QRectF& clip, QList<QTextLayout::FormatRange> selected, ColourOf colourOf,
                      std::optional<std::pair<int, int>> stretch, qreal x)
{
    const QTextLayout& shown = *block.layout();
    const int from = stretch ? stretch->first : 0;
    const int to = stretch ? stretch->second : block.length() - 1;
    QList<QTextLayout::FormatRange> formats;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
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
    QTextLayout exact(block.text().mid(from, to - from), font);
    exact.setTextOption(shown.textOption());
    exact.setFormats(formats);
    exact.beginLayout();
    for (int i = 0; i < shown.lineCount(); ++i) {
        const QTextLine was = shown.lineAt(i);
        QTextLine line = exact.createLine();
        if (!line.isValid())
            break;
        line.setNumColumns(stretch ? to - from : was.textLength());
        line.setPosition(stretch ? QPointF(x, was.y()) : was.position());
    }
    exact.endLayout();
    exact.draw(&painter, origin, selected, clip);
}

}  // namespace

void ColourTextEdit::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect exposed = event->rect();
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize maskSize = viewport()->size() * ratio;
    if (d_->glyphs.size() != maskSize || d_->glyphs.devicePixelRatio() != ratio) {
        d_->glyphs = QImage(maskSize, QImage::Format_ARGB32_Premultiplied);
        d_->glyphs.setDevicePixelRatio(ratio);
    }
    QPainter glyphs(&d_->glyphs);

    const QAbstractTextDocumentLayout::PaintContext context = getPaintContext();
    const QTextCursor cursor = textCursor();
    const int selectionStart = cursor.selectionStart();
    const int selectionEnd = cursor.selectionEnd();
    const QColor highlight = context.palette.color(QPalette::Highlight);
    const Colour highlightedText = CharacterColours::ofRgb(context.palette.color(QPalette::HighlightedText).rgb());
    const Colour automatic = CharacterColours::ofRgb(context.palette.color(QPalette::Text).rgb());
    const bool editable = !isReadOnly() || (textInteractionFlags() & Qt::TextSelectableByKeyboard);

    const auto drawCaret = [&](QPainter& on, const QTextBlock& block, QPointF origin) {
        const int caret = context.cursorPosition;
        if (editable && caret >= block.position() && caret < block.position() + block.length()) {
            on.setPen(context.palette.color(QPalette::Text));
            block.layout()->drawCursor(&on, origin, caret - block.position(), cursorWidth());
        }
    };

    QPointF offset = contentOffset();
    std::vector<Colour> row;
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && offset.y() <= viewport()->height();
         block = block.next()) {
        const QRectF bounds = blockBoundingRect(block).translated(offset);
        offset.ry() += bounds.height();
        // Glyphs may reach past their lines' boxes, most of all at the smallest sizes: the ink of
        // a line is drawn as far as a line's height above and below it, as Qt's own editors draw
        // it, unclipped.
        const qreal reach = bounds.height() / std::max(1, block.layout()->lineCount());
        const QRectF inked = bounds.adjusted(0, -reach, 0, reach);
        if (!block.isVisible() || inked.bottom() < exposed.top() || inked.top() > exposed.bottom())
            continue;
        const QPointF origin = bounds.topLeft();
        QTextLayout* layout = block.layout();
        const int blockPosition = block.position();
        // Text an input method is composing sits in the layout's text, not in the document.
        QString text = block.text();
        const int preeditLength = layout->preeditAreaText().size();
        const int preeditAt = preeditLength == 0 ? text.size() : layout->preeditAreaPosition();
        text.insert(preeditAt, layout->preeditAreaText());
        const auto unselectedColourOf = [&](int index) -> Colour {
            if (index >= preeditAt && index < preeditAt + preeditLength)
                return automatic;
            const int position = blockPosition + (index < preeditAt ? index : index - preeditLength);
            const Colour own = d_->colours.at(std::size_t(position));
            return CharacterColours::isAutomatic(own) ? automatic : own;
        };
        const auto colourOf = [&](int index) -> Colour {
            const int position = blockPosition + (index < preeditAt ? index : index - preeditLength);
            const bool composing = index >= preeditAt && index < preeditAt + preeditLength;
            if (!composing && position >= selectionStart && position < selectionEnd)
                return highlightedText;
            return unselectedColourOf(index);
        };

        const QRect area = inked.toAlignedRect() & exposed;
        if (area.isEmpty())
            continue;
        std::vector<LineSpan> spans;
        for (int i = 0; i < layout->lineCount(); ++i)
            spans.push_back(spanOf(layout->lineAt(i), text, exposed.left() - origin.x(), exposed.right() - origin.x()));
        const bool crossesCells =
            std::any_of(spans.begin(), spans.end(), [](const LineSpan& span) { return span.crossesCells; });
        if (crossesCells && preeditLength == 0) {
            // The selection as Qt's editors draw it: its highlight and its text in the highlighted
            // text's colour, a selected line break as a space's width.
            QList<QTextLayout::FormatRange> selected;
            const int from = std::max(selectionStart - blockPosition, 0);
            const int to = std::min(selectionEnd - blockPosition, block.length());
            if (from < to) {
                QTextCharFormat format;
                format.setBackground(highlight);
                format.setForeground(QColor::fromRgb(highlightedText));
                selected.append({from, to - from, format});
            }
            painter.save();
            painter.setClipRect(area);
            const LineSpan& only = spans.front();
            const bool stretch = spans.size() == 1 && only.paired && !only.cells.empty();
            drawInOwnColours(painter, block, document()->defaultFont(), origin, QRectF(area), selected,
                             unselectedColourOf, stretch ? std::optional(std::pair(only.from, only.to)) : std::nullopt,
                             stretch ? only.cells.front().first : 0);
            painter.restore();
            drawCaret(painter, block, origin);
            continue;
        }

        // Selected text lies on its highlight, painted first.
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int from = std::max(selectionStart - blockPosition, line.textStart());
            const int to = std::min(selectionEnd - blockPosition, line.textStart() + line.textLength());
            if (selectionStart >= selectionEnd || from > to)
                continue;
            qreal right = line.cursorToX(to);
            // The line's break, when selected, shows as a space's width of highlight.
            if (selectionEnd > blockPosition + line.textStart() + line.textLength())
                right += QFontMetricsF(block.charFormat().font()).horizontalAdvance(u' ');
            if (from == to && right == line.cursorToX(from))
                continue;
            painter.fillRect(QRectF(origin.x() + line.cursorToX(from), origin.y() + line.y(),
                                    right - line.cursorToX(from), line.height()),
                             highlight);
        }

        glyphs.setClipRect(area);
        glyphs.setCompositionMode(QPainter::CompositionMode_Source);
        glyphs.fillRect(area, Qt::transparent);
        glyphs.setCompositionMode(QPainter::CompositionMode_SourceOver);
        glyphs.setPen(Qt::black);
        layout->draw(&glyphs, origin, {}, area);

        // Each line's glyphs take the colours of the characters under them: a row of colours
        // one pixel high, as wide as the area, stretched over the line.
        glyphs.setCompositionMode(QPainter::CompositionMode_SourceIn);
        for (int i = 0; i < layout->lineCount(); ++i) {
            const LineSpan& span = spans[std::size_t(i)];
            if (span.from >= span.to)
                continue;
            row.assign(std::size_t(area.width()), colourOf(span.from));
            const auto column = [&](qreal x) {
                return int(std::lround(std::clamp(origin.x() + x - area.left(), 0.0, qreal(area.width()))));
            };
            for (int c = span.from; c < span.to; ++c) {
                const auto& [left, right] = span.cells[std::size_t(c - span.from)];
                const int start = column(left);
                const int end = column(right);
                std::fill(row.begin() + start, row.begin() + std::max(start, end), colourOf(c));
            }
            const QTextLine line = layout->lineAt(i);
            // The first and last lines reach as far as their ink, so no glyph is left uncoloured.
            const qreal top = i == 0 ? area.top() : origin.y() + line.y();
            const qreal bottom = i + 1 == layout->lineCount() ? area.bottom() + 1 : origin.y() + line.y() + line.height();
            const QImage colours(reinterpret_cast<const uchar*>(row.data()), area.width(), 1,
                                 area.width() * int(sizeof(Colour)), QImage::Format_ARGB32_Premultiplied);
            glyphs.drawImage(QRectF(area.left(), top, area.width(), bottom - top), colours);
        }
        painter.drawImage(QRectF(area), d_->glyphs,
                          QRectF(area.left() * ratio, area.top() * ratio, area.width() * ratio, area.height() * ratio));

        drawCaret(painter, block, origin);
    }
}

}  // namespace brisolt
