#include "ui/colour_view/colour_text_edit.h"

#include "ui/colour_view/colour_text_copy.h"
#include "ui/colour_view/colour_text_edit_state.h"
#include "ui/colour_view/colour_view_runs.h"
#include "ui/colour_view/current_lines_layout.h"
#include "ui/colour_view/pasted_text.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextFragment>

#include <utility>

namespace brisolt {
namespace {

// The characters from start to end as the view's own clipboard format holds them: each run of
// one look, line breaks in the look of the line they start, and every character's colour.
PastedText colourTextBetween(const QTextDocument& document, const CharacterColours& colours, int start, int end)
{
    PastedText text;
    text.colours.resize(std::size_t(end - start));
    colours.copy(std::size_t(start), text.colours);
    const auto add = [&text](const QString& piece, const QTextCharFormat& look) {
        if (text.runs.empty() || text.runs.back().look != look)
            text.runs.push_back({{}, look});
        text.runs.back().text += piece;
    };
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        if (block.position() > start)
            add(QString(QChar::ParagraphSeparator), block.charFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(fragment.position(), start);
            const int to = std::min(fragment.position() + fragment.length(), end);
            if (from < to)
                add(fragment.text().mid(from - fragment.position(), to - from), fragment.charFormat());
        }
    }
    return text;
}

}  // namespace

ColourTextEdit::ColourTextEdit(QWidget* parent) : QPlainTextEdit(parent), d_(std::make_unique<ColourTextEditState>())
{
    // The document the editor makes for itself, but with the view's layout; laid out for the
    // viewport's screen in the view's font, as the editor sets up its own.
    auto* text = new QTextDocument(this);
    text->setDocumentLayout(new CurrentLinesLayout(text));
    text->documentLayout()->setPaintDevice(viewport());
    text->setDefaultFont(font());
    setDocument(text);
    d_->colours.replace(0, 0, std::size_t(document()->characterCount()), CharacterColours::automatic);
    connect(document(), &QTextDocument::contentsChange, this, &ColourTextEdit::followEdit);
    // Qt tells of a new step of the undo history before it tells of the change: undoing and
    // redoing make none.
    connect(document(), &QTextDocument::undoCommandAdded, this, [this] { d_->newStep = true; });
    connect(document(), &QTextDocument::contentsChanged, this, &ColourTextEdit::keepCapturedColours);
}

ColourTextEdit::~ColourTextEdit() = default;

std::optional<QRgb> ColourTextEdit::automaticTextColour() const
{
    return d_->automaticTextColour;
}

const CharacterColours& ColourTextEdit::characterColours() const
{
    return d_->colours;
}

ColourViewRuns ColourTextEdit::runs() const
{
    return ColourViewRuns(*document(), d_->colours, d_->automaticTextColour);
}

void ColourTextEdit::insertColoured(QTextCursor& cursor, const QString& text, std::span<const Colour> colours,
                                    const QTextCharFormat& look)
{
    d_->given = ColourTextEditState::GivenColours{cursor.selectionStart(), colours};
    QTextDocument* document = this->document();
    document->setUndoRedoEnabled(false);
    cursor.insertText(text, look);
    document->setUndoRedoEnabled(true);
    d_->given.reset();
}

void ColourTextEdit::giveColours(int position, std::span<const Colour> colours)
{
    d_->given = ColourTextEditState::GivenColours{position, colours};
}

void ColourTextEdit::followEdit(int position, int removedReported, int added)
{
    // Qt reports some edits (emptying the document, say) with counts that do not add up: the
    // colours never lose more than they have, and keep the text's length whatever is reported.
    const std::size_t at = std::min(std::size_t(position), d_->colours.size());
    const std::size_t removed = std::min(std::size_t(removedReported), d_->colours.size() - at);
    // An edit that took text away outside the view's own steps (Qt's cut() through a
    // QPlainTextEdit*, a cursor on the document) is recorded all the same.
    const bool capturing = d_->newStep && !d_->recording && !d_->given && removed > 0;
    d_->newStep = false;
    if (capturing)
        d_->recording = d_->captured = std::make_shared<ColourEdit>();
    if (d_->recording) {
        d_->recording->position = int(at);
        d_->recording->removed.resize(removed);
        d_->colours.copy(at, d_->recording->removed);
    }
    if (d_->given && d_->given->position == position && std::size_t(added) >= d_->given->colours.size()) {
        // Qt may count a character after the inserted text as both removed and added.
        const std::size_t unchanged = std::size_t(added) - d_->given->colours.size();
        d_->colours.replace(at, removed - std::min(unchanged, removed), d_->given->colours);
    } else {
        d_->colours.replace(at, removed, std::size_t(added), typedColourAt(position, int(removed), added));
    }
    d_->given.reset();
    const std::size_t length = std::size_t(document()->characterCount());
    if (d_->colours.size() < length)
        d_->colours.replace(d_->colours.size(), 0, length - d_->colours.size(), CharacterColours::automatic);
    else if (d_->colours.size() > length)
        d_->colours.replace(length, d_->colours.size() - length, 0, CharacterColours::automatic);
    if (d_->recording) {
        d_->recording->added.resize(std::min(std::size_t(added), d_->colours.size() - at));
        d_->colours.copy(at, d_->recording->added);
    }
    if (capturing)
        d_->recording.reset();
}

void ColourTextEdit::appendColourUndo(std::shared_ptr<const ColourEdit> edit)
{
    document()->appendUndoItem(new ColourEditUndo(
        std::move(edit), [this](int position, std::span<const Colour> colours) { giveColours(position, colours); }));
}

void ColourTextEdit::keepCapturedColours()
{
    // Qt has laid the change out and told every cursor of it: the step can take one more item,
    // which changes nothing Qt must follow. Reopening a step earlier, inside Qt's report of the
    // change, would have Qt report the change to the layout twice.
    const std::shared_ptr<ColourEdit> captured = std::exchange(d_->captured, nullptr);
    // A new step leaves nothing to redo; an undone one does.
    if (!captured || document()->availableRedoSteps() > 0)
        return;
    QTextCursor step(document());
    step.joinPreviousEditBlock();
    appendColourUndo(captured);
    step.endEditBlock();
    d_->newStep = false;
}

template <typename Edit>
void ColourTextEdit::editKeepingColours(Edit edit, Caret caret)
{
    if (d_->recording) {
        edit();
        return;
    }
    QTextDocument* document = this->document();
    // The step starts where the caret stands: Qt's undo puts the caret back at the start of a
    // step's edit block, as it does for its own edits.
    QTextCursor step = textCursor();
    step.beginEditBlock();
    const int commandsBefore = document->availableUndoSteps();
    d_->recording = std::make_shared<ColourEdit>();
    edit();
    // Qt counts each command of the step; none means nothing changed, and no step is made.
    if (document->availableUndoSteps() > commandsBefore) {
        appendColourUndo(d_->recording);
    }
    // The view follows the whole step here, filling in the item's colours.
    step.endEditBlock();
    d_->recording.reset();
    // Colours given for an edit that changed nothing are not for the next one.
    d_->given.reset();
    // Qt scrolled to the caret before the step was laid out, short of text the step added.
    if (caret == Caret::Shown)
        ensureCursorVisible();
}

void ColourTextEdit::deleteSelection()
{
    editKeepingColours([this] { textCursor().removeSelectedText(); });
}

void ColourTextEdit::replaceRange(int from, int to, const QString& text)
{
    editKeepingColours(
        [&] {
            const int end = document()->characterCount() - 1;
            QTextCursor cursor(document());
            cursor.setPosition(std::clamp(from, 0, end));
            cursor.setPosition(std::clamp(to, 0, end), QTextCursor::KeepAnchor);
            cursor.insertText(text);
        },
        Caret::Left);
}

void ColourTextEdit::keyPressEvent(QKeyEvent* event)
{
    const bool history = event == QKeySequence::Undo || event == QKeySequence::Redo;
    const bool takesText = textCursor().hasSelection() || event->key() == Qt::Key_Backspace
                           || event == QKeySequence::Delete || event == QKeySequence::DeleteStartOfWord
                           || event == QKeySequence::DeleteEndOfWord || event == QKeySequence::DeleteEndOfLine
                           || event == QKeySequence::DeleteCompleteLine || event == QKeySequence::Cut
                           || event == QKeySequence::Paste;
    if (takesText && !history)
        editKeepingColours([&] { QPlainTextEdit::keyPressEvent(event); });
    else
        QPlainTextEdit::keyPressEvent(event);
}

void ColourTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (textCursor().hasSelection() || event->replacementLength() > 0)
        editKeepingColours([&] { QPlainTextEdit::inputMethodEvent(event); });
    else
        QPlainTextEdit::inputMethodEvent(event);
}

void ColourTextEdit::moveSelection(int position)
{
    QTextCursor selection = textCursor();
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    if (!selection.hasSelection() || (position >= start && position <= end))
        return;
    editKeepingColours([&] {
        // Qt reports the whole stretch from the one place to the other as changed: it gets the
        // colours it holds after the move.
        const int from = std::min(start, position);
        d_->givenStore.resize(std::size_t(std::max(end, position) - from));
        std::vector<Colour> moved(std::size_t(end - start));
        d_->colours.copy(std::size_t(start), moved);
        if (position > end) {
            d_->colours.copy(std::size_t(end), std::span(d_->givenStore).first(std::size_t(position - end)));
            std::copy(moved.begin(), moved.end(), d_->givenStore.end() - std::ptrdiff_t(moved.size()));
        } else {
            std::copy(moved.begin(), moved.end(), d_->givenStore.begin());
            d_->colours.copy(std::size_t(position), std::span(d_->givenStore).subspan(moved.size()));
        }
        giveColours(from, d_->givenStore);

        const QTextDocumentFragment text = selection.selection();
        QTextCursor target(document());
        target.setPosition(position);
        selection.removeSelectedText();
        target.insertFragment(text);
        target.setPosition(target.position() - int(moved.size()), QTextCursor::KeepAnchor);
        setTextCursor(target);
    });
}

void ColourTextEdit::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging the selection may end in another program that takes it away: the text leaves the
    // view inside Qt's drag, which must keep its colours for an undo.
    if ((event->buttons() & Qt::LeftButton) && textCursor().hasSelection())
        editKeepingColours([&] { QPlainTextEdit::mouseMoveEvent(event); }, Caret::Left);
    else
        QPlainTextEdit::mouseMoveEvent(event);
}

void ColourTextEdit::dropEvent(QDropEvent* event)
{
    // Qt's own drags of the view's text name its viewport as their source.
    const bool fromThisView = event->source() == viewport() || event->source() == this;
    if (fromThisView && event->dropAction() == Qt::MoveAction && textCursor().hasSelection()) {
        // The drag's feedback caret goes, as it would with Qt's own drop.
        QDragLeaveEvent leave;
        QPlainTextEdit::dragLeaveEvent(&leave);
        moveSelection(cursorForPosition(event->position().toPoint()).position());
        event->acceptProposedAction();
        return;
    }
    editKeepingColours([&] { QPlainTextEdit::dropEvent(event); });
}

bool ColourTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasHtml() || QPlainTextEdit::canInsertFromMimeData(source);
}

void ColourTextEdit::insertFromMimeData(const QMimeData* source)
{
    editKeepingColours([&] {
        QTextCursor cursor = textCursor();
        QTextCharFormat lookAtCaret = cursor.charFormat();
        lookAtCaret.clearForeground();
        std::optional<PastedText> pasted = pastedRichText(*source, lookAtCaret);
        if (!pasted || isReadOnly()) {
            // Qt's text control reads the first of the data's formats without asking whether
            // there is one: data with no text (the clipboard no program owns) never reaches it.
            if (source->hasText())
                QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        d_->givenStore = std::move(pasted->colours);
        giveColours(cursor.selectionStart(), d_->givenStore);
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        for (const PastedRun& run : pasted->runs)
            cursor.insertText(run.text, run.look);
        cursor.endEditBlock();
        setTextCursor(cursor);
    });
}

ColourTextEdit::Colour ColourTextEdit::typedColourAt(int position, int removed, int added) const
{
    // Called once the text changed and before the colours follow: the document holds the new
    // text, the words still stand where the old text stood.
    const bool lineStart = position == document()->findBlock(position).position();
    if (lineStart) {
        // What followed the edit: the line's first character, or the break of a line left empty.
        const int after = position + added;
        const QTextBlock following = document()->findBlock(after);
        const bool emptyLine = after == following.position() + following.length() - 1;
        if (emptyLine || std::size_t(position + removed) >= d_->colours.size())
            return CharacterColours::automatic;
        return d_->colours.at(std::size_t(position + removed));
    }
    if (position > 0 && std::size_t(position) <= d_->colours.size())
        return d_->colours.at(std::size_t(position - 1));
    return CharacterColours::automatic;
}

QColor ColourTextEdit::shownColourAt(int position) const
{
    const Colour colour = d_->colours.at(std::size_t(position));
    return CharacterColours::isAutomatic(colour) ? palette().color(QPalette::Text) : QColor::fromRgb(colour);
}

QMimeData* ColourTextEdit::createMimeDataFromSelection() const
{
    // A fresh object: formats added to the one Qt builds do not reach other X11 programs.
    const QTextCursor selection = textCursor();
    PastedText selected = colourTextBetween(*document(), d_->colours, selection.selectionStart(), selection.selectionEnd());
    return new ColourTextCopy(std::move(selected), faceOf(document()->defaultFont()), d_->automaticTextColour);
}

void ColourTextEdit::setPageColours(const QColor& page, const QColor& text)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, page);
    setPalette(palette);
    d_->pageTextColour = text;
    setTextColour(*this, d_->automaticTextColour ? QColor::fromRgb(*d_->automaticTextColour) : d_->pageTextColour);
}

void ColourTextEdit::setAutomaticTextColour(const QColor& colour)
{
    d_->automaticTextColour = colour.isValid() ? std::optional<QRgb>(colour.rgb()) : std::nullopt;
    setTextColour(*this, colour.isValid() ? colour : d_->pageTextColour);
}

void setTextColour(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    const QColor windowText = QApplication::palette(&widget).color(QPalette::Text);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Text, colour.isValid() ? colour : windowText);
    widget.setPalette(palette);
}

}  // namespace brisolt
