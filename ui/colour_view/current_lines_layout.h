#pragma once
// The colour view's document layout: Qt's plain-text layout, which lays out a block again when
// asked for its rectangle while its lines no longer cover its text, and lays out no block at a
// change nobody can see yet.
#include <QPlainTextDocumentLayout>

namespace brisolt {

// The view's edit step holds the document's edit block open around Qt's own handling of a key,
// a paste or a drop, so that the text and the colours change in one undo step. Until the block
// ends, Qt tells the layout nothing of the changes, and a block keeps the lines of its old text.
// Qt's editor asks for the caret's line as it edits, to scroll it into sight; a caret past the
// old lines' end has none, and Qt takes the missing line's rectangle (a crash). So a block whose
// lines end short of, or past, its text is laid out again from its text first.
class CurrentLinesLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit CurrentLinesLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}
    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    // Qt lays out a block changed within itself at once, to compare its heights before and
    // after; a render typing into its last row while the view is hidden had the row of
    // thousands of characters laid out at its stop, for a view that lays it out again when
    // shown. A block that was not laid out, or one of a view that is hidden (its paint device,
    // the viewport, not visible), is left to be laid out when it is looked at, as Qt leaves the
    // blocks of a change over several.
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    int blockCount_ = 1;  // as Qt's layout last counted the blocks
    // While Qt's layout follows a change within one block, that block: Qt asks for its rectangle
    // as it was before the change, from its old lines, and then lays it out itself.
    int blockInQtsChange_ = -1;
};

}  // namespace brisolt
