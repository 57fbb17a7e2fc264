#pragma once
#include "ui/colour_view/character_colours.h"

#include <QPlainTextEdit>

#include <memory>
#include <optional>
#include <span>

namespace brisolt {

class ColourViewRuns;
struct ColourEdit;
struct ColourTextEditState;

// The colour view's widget: a plain-text editor whose characters each have a colour of their
// own. Qt keeps the text and its looks (face, size, style: few, set by renders and the font
// dialog) as the document's formats; the colours, one a character, stay beside the text in
// CharacterColours, in step with every edit, and are painted for the visible rows only. A rich
// text editor keeps a format for every character of its own colour and costs hundreds of bytes
// a character.
//
// What it copies carries every character's colour and look to other programs, as plain text,
// HTML and RTF; pasted or dropped HTML keeps the colours and looks the view can show. Undoing an
// edit brings its colours back with its text, whichever way the edit came: a key, the plain
// editor's own commands (cut(), paste() and the rest, called on the view, through a
// QPlainTextEdit* or by name), a cursor on its document.
class ColourTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    using Colour = CharacterColours::Word;

    explicit ColourTextEdit(QWidget* parent = nullptr);
    ~ColourTextEdit() override;

    // The view's background, and the colour text of the automatic colour is shown in on it
    // while no colour is chosen for it (invalid: the desktop's text colour).
    void setPageColours(const QColor& page, const QColor& text);
    // The colour of characters whose format names none (typed into an empty view, say): shown
    // through the palette, and written into copied and saved RTF so other programs show it too.
    // Invalid for the page's text colour, which RTF calls the automatic colour.
    void setAutomaticTextColour(const QColor& colour);
    // The colour chosen, if any.
    std::optional<QRgb> automaticTextColour() const;

    // Inserts text at the cursor in the look given, each character (each UTF-16 unit, line
    // breaks as QChar::ParagraphSeparator) in its colour, as one edit that stays out of the undo
    // history.
    void insertColoured(QTextCursor& cursor, const QString& text, std::span<const Colour> colours,
                        const QTextCharFormat& look);
    // Each character's colour, in the document's positions.
    const CharacterColours& characterColours() const;
    // The whole text walked as styled runs for saving (colour_view_runs.h), characters of the
    // automatic colour in the text colour chosen, when one is. Valid while the text stays
    // unchanged.
    ColourViewRuns runs() const;
    // The colour the character at position is shown in: its own, or the view's text colour.
    QColor shownColourAt(int position) const;

    // Deletes the selection; the clipboard is left alone.
    void deleteSelection();
    // Puts text in place of the characters from `from` to `to`, as if typed there.
    void replaceRange(int from, int to, const QString& text);
    // Moves the selected text, with its looks and colours, to the position (as it stands before
    // the move), as dragging it there does; a position inside the selection moves nothing.
    void moveSelection(int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Runs an edit that takes text away or puts colours in as one step of the undo history,
    // with an item of its own that gives the colours back. Typing that takes nothing away needs
    // none: the colours it puts in follow from the text, and Qt keeps it in one step with the
    // typing around it.
    // Caret::Shown scrolls the caret into sight once the step is laid out; an edit made
    // elsewhere than at the caret (over the accessibility bus, or by a drag's drop) leaves the
    // view where it is.
    enum class Caret { Shown, Left };
    template <typename Edit>
    void editKeepingColours(Edit edit, Caret caret = Caret::Shown);
    // Has the coming edit take these colours, from position on.
    void giveColours(int position, std::span<const Colour> colours);
    // Keeps the colours in step with an edit of the text: Qt reports one range for everything
    // an edit changed.
    void followEdit(int position, int removed, int added);
    // Puts the colours an edit made outside editKeepingColours() took away into the edit's own
    // step of the undo history, once Qt has finished with the edit.
    void keepCapturedColours();
    // Has the edit's colours come back with its text when Qt undoes or redoes the step being
    // made.
    void appendColourUndo(std::shared_ptr<const ColourEdit> edit);
    // The colour of `added` characters typed at position in place of `removed`: that of the
    // character before them, as typed text takes its look; at the start of a line, that of the
    // line's first character; on an empty line the automatic colour, since a line break is no
    // character of its line.
    Colour typedColourAt(int position, int removed, int added) const;

    // What the view keeps beside Qt's document: each character's colour, the edit being
    // recorded, and what painting keeps from one paint to the next.
    const std::unique_ptr<ColourTextEditState> d_;
};

// Gives a widget's text the colour, or the desktop's window-text colour when it is invalid.
void setTextColour(QWidget& widget, const QColor& colour);

// Has assistive technology read every colour view through the view's own interface: its text,
// and each character's look and colour. The application calls it once, before it makes the
// first view; a view made before keeps Qt's plain-editor interface.
void installColourTextAccessibility();

}  // namespace brisolt
