/*
 * Types into a QPlainTextEdit through an adapter and checks when and where the text arrives. Typed
 * characters leave the view untouched until flush, and a caret move parts those typed before it
 * from those typed after. Every test starts from "abc" with the caret between a and b.
 */
#include "ui/adapters/plain_view_adapter.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace brisolt {
namespace {

class PlainView : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.setPlainText(QStringLiteral("abc"));
        QTextCursor cursor = view.textCursor();
        cursor.setPosition(1);
        view.setTextCursor(cursor);
    }
    QPlainTextEdit view;
    SystemMemory memory;
    PlainViewAdapter adapter{&view, memory};
};

TEST_F(PlainView, TypedCharactersWaitForTheFlushThenLandAtTheEnd)
{
    adapter.caretToEnd();
    for (char32_t c : std::u32string(U"xЖ😀"))
        adapter.typeChar(c);
    adapter.typeChar(lineBreak);
    EXPECT_EQ(view.toPlainText(), "abc");
    adapter.flush();
    EXPECT_EQ(view.toPlainText(), "abcxЖ😀\n");
    // characterCount includes the final paragraph separator, so one less is the last caret
    // position.
    EXPECT_EQ(view.textCursor().position(), view.document()->characterCount() - 1);
    EXPECT_FALSE(view.document()->isUndoAvailable());
}

TEST_F(PlainView, CharactersTypedBeforeACaretMoveStayAtTheOldCaret)
{
    adapter.typeChar(U'x');
    adapter.caretToEnd();
    adapter.typeChar(U'y');
    adapter.flush();
    // The x goes in at position 1, the y at the end.
    EXPECT_EQ(view.toPlainText(), "axbcy");
}

TEST_F(PlainView, FontSizesOutsideWhatCanBeDrawnAreClamped)
{
    for (auto [asked, given] : {std::pair{12, 12}, std::pair{0, 1}, std::pair{-5, 1}, std::pair{1000000, 1638}}) {
        adapter.setFontSize(asked);
        EXPECT_EQ(view.font().pointSize(), given) << asked;
    }
}

}  // namespace
}  // namespace brisolt
