#pragma once
// The rows of a render, as both renders walk them: the row count read once, each row's width
// read afresh after the pump (a new picture may be opened mid-render), and a wider picture
// checked for room before its first row is typed.
#include "engine/interfaces.h"
#include "engine/text_room.h"

#include <cstdint>

namespace brisolt {

template <typename CharactersOfRows>
class RowLoop {
public:
    // charactersOfRows(rows, columns): what `rows` rows `columns` wide will type. Refuses the
    // render (text_room.h) when the picture as it is now does not fit the view.
    RowLoop(const PixelSource& picture, MessagePump& pump, const TextView& view, CharactersOfRows charactersOfRows)
        : picture_(picture), pump_(pump), view_(view), charactersOfRows_(charactersOfRows),
          widthWithRoom_(picture.width())
    {
        requireRoomFor(charactersOfRows_(picture.height(), widthWithRoom_), view_, widthWithRoom_, picture.height());
    }

    // For each row: beforeRow(row), the pump, then typeRow(row, columns), which types the row's
    // pixels and returns false to end the render there. False when a row ended it.
    template <typename BeforeRow, typename TypeRow>
    bool run(BeforeRow&& beforeRow, TypeRow&& typeRow)
    {
        const int rows = picture_.height();
        for (int row = 0; row < rows; ++row) {
            beforeRow(row);
            pump_.pump();
            const int columns = picture_.width();
            // A wider picture opened mid-render: the rows left must fit too.
            if (columns > widthWithRoom_) {
                requireRoomFor(charactersOfRows_(rows - row, columns), view_, columns, picture_.height());
                widthWithRoom_ = columns;
            }
            if (!typeRow(row, columns))
                return false;
        }
        return true;
    }

private:
    const PixelSource& picture_;
    MessagePump& pump_;
    const TextView& view_;
    CharactersOfRows charactersOfRows_;
    int widthWithRoom_;
};

}  // namespace brisolt
