/*
 * Writes a black-and-white render as UTF-8 text straight from the picture, without a view. A walk
 * over the rows names each pixel by its lightness, and the sink writes the bytes prepared once for
 * that lightness, so escaping and encoding are not repeated per pixel. The output is left
 * unfinished for the caller to close.
 */
#include "convert/black_and_white_text.h"

#include "documents/encoded_pieces.h"

#include <vector>

namespace brisolt {
namespace {

class Utf8Writing : public StyledRunSink {
public:
    using Escape = std::function<QByteArray(const QByteArray&)>;

    Utf8Writing(std::span<const QString> pieces, const Escape& escape, ChunkedOutput& output)
        : escape_(escape), output_(output)
    {
        std::vector<QByteArray> encoded;
        // The order is kept, so a piece's index is still its lightness.
        for (const QString& piece : pieces)
            encoded.push_back(escape_(piece.toUtf8()));
        pieces_ = EncodedPieces(std::move(encoded));
    }

    // The runs hand on pieces and breaks alone; a text is written as a piece would be.
    void text(QStringView text, const RunFormat&) override
    {
        const QByteArray bytes = escape_(text.toUtf8());
        output_.append(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    }
    // A row's break is written as it is, while one inside a piece has gone through escape.
    void paragraphBreak(const RunFormat&) override { output_.append('\n'); }
    void piecesInOrder(std::span<const QString>, std::span<const std::uint8_t> order, const RunFormat&) override
    {
        pieces_.write(order, output_);
    }

private:
    const Escape& escape_;
    ChunkedOutput& output_;
    EncodedPieces pieces_;
};

}  // namespace

void writeBlackAndWhiteUtf8(const QImage& picture, const std::array<char32_t, 5>& ramp,
                            const std::function<QByteArray(const QByteArray&)>& escape, ChunkedOutput& output,
                            const RowDone& rowDone)
{
    const RenderedBlackAndWhiteRuns runs(picture, ramp, rowDone);
    Utf8Writing writing(runs.pieces(), escape, output);
    runs.walk(writing);
}

}  // namespace brisolt
