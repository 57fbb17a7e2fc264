/*
 * Presents the colour view to assistive tools as one editable text whose offsets are document
 * positions. A factory gives Qt this interface for the view's class, and Qt reaches the text and
 * editing calls through interface_cast(). The text is not kept here: calls read the live document
 * and caret through view(), cursorAt() turns offsets into cursors, and edits go to the view's
 * replaceRange(). A character's look comes from two sources, its font from the document's formats
 * and its colour from the words the view keeps beside the text.
 */
#include "ui/colour_view/colour_text_accessible.h"

#include "ui/colour_view/colour_text_edit.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QTextBlock>

namespace brisolt {
namespace {

// An attribute's name and value, as the accessibility bridges read them ("name:value;").
void addAttribute(QString& attributes, const char* name, const QString& value)
{
    attributes += QLatin1String(name) + u':' + value + u';';
}

QString rgbText(const QColor& colour)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QString attributesOf(const QTextCharFormat& format, std::optional<QColor> colour)
{
    QString attributes;
    const QFont font = format.font();
    QString family = font.families().value(0);
    if (!family.isEmpty()) {
        // The backslash comes first, so that those put before the other characters are not escaped
        // again. A family Foo;Bar becomes "Foo\;Bar", and its semicolon does not end the
        // attribute.
        for (const QChar special : {u'\\', u':', u',', u'=', u';', u'"'})
            family.replace(special, QStringLiteral("\\") + special);
        addAttribute(attributes, "font-family", u'"' + family + u'"');
    }
    // A font sized in pixels has a point size of -1, and its size is left out.
    if (font.pointSize() > 0)
        addAttribute(attributes, "font-size", QStringLiteral("%1pt").arg(font.pointSize()));
    addAttribute(attributes, "font-weight", QLatin1String(font.weight() > QFont::Normal ? "bold" : "normal"));
    addAttribute(attributes, "font-style",
                 QLatin1String(font.style() == QFont::StyleItalic    ? "italic"
                               : font.style() == QFont::StyleOblique ? "oblique"
                                                                     : "normal"));
    if (font.underline()) {
        addAttribute(attributes, "text-underline-style", QStringLiteral("solid"));
        addAttribute(attributes, "text-underline-type", QStringLiteral("single"));
    }
    addAttribute(attributes, "text-position", QStringLiteral("baseline"));
    if (colour)
        addAttribute(attributes, "color", rgbText(*colour));
    return attributes;
}

QAccessibleInterface* colourTextInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String(ColourTextEdit::staticMetaObject.className()) && object->isWidgetType())
        return new ColourTextAccessible(static_cast<ColourTextEdit*>(object));
    return nullptr;
}

}  // namespace

void installColourTextAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(colourTextInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

ColourTextAccessible::ColourTextAccessible(ColourTextEdit* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

ColourTextEdit* ColourTextAccessible::view() const
{
    return static_cast<ColourTextEdit*>(widget());
}

// The caller gets a bare void pointer, so this is first cast to the very base asked for: with
// several bases, their addresses within the object differ.
void* ColourTextAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ColourTextAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.selectableText = true;
    state.multiLine = true;
    if (view()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    return state;
}

QString ColourTextAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return view()->toPlainText();
    return QAccessibleWidget::text(type);
}

void ColourTextAccessible::setText(QAccessible::Text type, const QString& text)
{
    if (type != QAccessible::Value)
        QAccessibleWidget::setText(type, text);
    else if (!view()->isReadOnly())
        view()->replaceRange(0, characterCount(), text);
}

// Builds a cursor of its own, leaving the view's caret and selection alone. The anchor goes to
// startOffset and the caret to endOffset, both held within the text: in 20 characters, -5 and 900
// select 0 to 20.
QTextCursor ColourTextAccessible::cursorAt(int startOffset, int endOffset) const
{
    QTextCursor cursor(view()->document());
    const int end = characterCount();
    cursor.setPosition(std::clamp(startOffset, 0, end));
    cursor.setPosition(std::clamp(endOffset, 0, end), QTextCursor::KeepAnchor);
    return cursor;
}

// The view has a single selection, numbered 0; another number, or no selection, reports 0 to 0.
void ColourTextAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = view()->textCursor();
    if (selectionIndex == 0 && cursor.hasSelection()) {
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
}

int ColourTextAccessible::selectionCount() const
{
    return view()->textCursor().hasSelection() ? 1 : 0;
}

void ColourTextAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void ColourTextAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = view()->textCursor();
    cursor.clearSelection();
    view()->setTextCursor(cursor);
}

void ColourTextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        view()->setTextCursor(cursorAt(startOffset, endOffset));
}

int ColourTextAccessible::cursorPosition() const
{
    return view()->textCursor().position();
}

void ColourTextAccessible::setCursorPosition(int position)
{
    view()->setTextCursor(cursorAt(position, position));
}

QString ColourTextAccessible::text(int startOffset, int endOffset) const
{
    // A selection spells paragraph breaks as U+2029; swapping each for one newline keeps the
    // string in step with the offsets.
    return cursorAt(startOffset, endOffset).selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

QString ColourTextAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                               int* endOffset) const
{
    QTextCursor cursor = cursorAt(offset, offset);
    // The first lookup finds the unit at offset, and the second measures the one around the
    // position before it. By character at 5, the unit is 5 to 6, the step lands on 4, and the
    // answer is 4 to 5.
    const int before = QAccessible::qAccessibleTextBoundaryHelper(cursor, boundaryType).first - 1;
    cursor.setPosition(std::max(before, 0));
    const auto [start, end] = QAccessible::qAccessibleTextBoundaryHelper(cursor, boundaryType);
    *startOffset = start;
    *endOffset = end;
    return text(start, end);
}

QString ColourTextAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                              int* endOffset) const
{
    QTextCursor cursor = cursorAt(offset, offset);
    // By character at 5, the unit ends at 6, where the next one starts, and the answer is 6 to 7.
    cursor.setPosition(QAccessible::qAccessibleTextBoundaryHelper(cursor, boundaryType).second);
    const auto [start, end] = QAccessible::qAccessibleTextBoundaryHelper(cursor, boundaryType);
    *startOffset = start;
    *endOffset = end;
    return text(start, end);
}

QString ColourTextAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                           int* endOffset) const
{
    const auto [start, end] = QAccessible::qAccessibleTextBoundaryHelper(cursorAt(offset, offset), boundaryType);
    *startOffset = start;
    *endOffset = end;
    return text(start, end);
}

int ColourTextAccessible::characterCount() const
{
    // The document counts its final paragraph separator, which is no character to the caller: an
    // empty text counts 1 there and 0 here.
    return view()->document()->characterCount() - 1;
}

QRect ColourTextAccessible::characterRect(int offset) const
{
    const QTextCursor at = cursorAt(offset, offset);
    QTextCursor after = at;
    after.movePosition(QTextCursor::NextCharacter);
    const QRect left = view()->cursorRect(at);
    const QRect right = view()->cursorRect(after);
    // The width is the distance to the caret place after the character: 40 and 48 give 8 pixels.
    // At a line's end that place is on another row, so the font's average width stands in; at the
    // end of the text both places coincide, and the minimum of 1 applies.
    const int width = right.top() == left.top() ? right.x() - left.x() : QFontMetrics(at.charFormat().font()).averageCharWidth();
    const QRect rect(left.x(), left.y(), std::max(width, 1), left.height());
    return QRect(view()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int ColourTextAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint inViewport = view()->viewport()->mapFromGlobal(point);
    if (!view()->viewport()->rect().contains(inViewport))
        return -1;
    return view()->cursorForPosition(inViewport).position();
}

void ColourTextAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The view scrolls to its caret, so the caret is moved to do it. The end goes first: when the
    // range does not fit, the second scroll leaves its start in view. The caret stays at
    // startIndex.
    view()->setTextCursor(cursorAt(endIndex, endIndex));
    view()->ensureCursorVisible();
    view()->setTextCursor(cursorAt(startIndex, startIndex));
    view()->ensureCursorVisible();
}

QString ColourTextAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // -2 is the caret; the end of the text, or -1, the last character.
    const int count = characterCount();
    if (offset == -2)
        offset = cursorPosition();
    if (offset == -1 || offset == count)
        offset = count - 1;
    // An empty text ends here too: its last character works out as -1.
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return {};
    }

    // The stretch of one look: the fragment holding the character, within its line.
    const QTextBlock block = view()->document()->findBlock(offset);
    int start = block.position();
    int end = block.position() + block.length();
    QTextCharFormat format = block.charFormat();
    // Until the fragment is found, start follows the end of each one passed. A line break lies in
    // no fragment: with abc at 10, offset 13 gets 13 to 14 and the block's own format.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(offset)) {
            format = fragment.charFormat();
            start = std::max(fragment.position(), start);
            end = std::min(fragment.position() + fragment.length(), end);
            break;
        }
        start = fragment.position() + fragment.length();
    }
    // Within it, the stretch of one colour.
    const CharacterColours& colours = view()->characterColours();
    const CharacterColours::Word colour = colours.at(std::size_t(offset));
    int from = offset;
    // The start found is inclusive and the end exclusive: in a fragment from 10 to 20 with one
    // colour on characters 12 to 15, offset 13 gives 12 to 16.
    while (from > start && colours.at(std::size_t(from - 1)) == colour)
        --from;
    int to = offset + 1;
    while (to < end && colours.at(std::size_t(to)) == colour)
        ++to;
    *startOffset = from;
    *endOffset = std::max(to, from);

    std::optional<QColor> shown;
    // An automatic character reports no colour; its zero word would otherwise be read as black.
    if (!CharacterColours::isAutomatic(colour))
        shown = QColor::fromRgb(colour);
    return attributesOf(format, shown);
}

void ColourTextAccessible::deleteText(int startOffset, int endOffset)
{
    view()->replaceRange(startOffset, endOffset, {});
}

void ColourTextAccessible::insertText(int offset, const QString& text)
{
    view()->replaceRange(offset, offset, text);
}

void ColourTextAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    view()->replaceRange(startOffset, endOffset, text);
}

}  // namespace brisolt
