#include "documents/plain_text_of_runs.h"

#include "documents/chunked_output.h"
#include "documents/encoded_pieces.h"
#include "documents/plain_text_file.h"
#include "documents/windows1251.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace brisolt {
namespace {

bool isLineBreak(char16_t unit)
{
    return unit == u'\n' || unit == QChar::LineSeparator || unit == QChar::ParagraphSeparator;
}

// A sink of the text alone: runs alike but in colour are one text to it.
class TextOnlySink : public StyledRunSink {
public:
    void textsInColours(QStringView text, const RunFormat& look, std::span<const ColouredRun>) override
    {
        this->text(text, look);
    }
};

bool fitsWindows1251(QStringView text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return isLineBreak(c.unicode()) || windows1251Byte(c.unicode()); });
}

// The first walk: whether every character has a Windows-1251 byte. Needless when the text is
// pieces that all have.
class Windows1251Check : public TextOnlySink {
public:
    explicit Windows1251Check(const std::vector<PlainTextEncodings>& pieces)
    {
        for (const PlainTextEncodings& piece : pieces)
            pieceFits_.push_back(piece.windows1251.has_value());
    }
    bool everyPieceFits() const { return std::find(pieceFits_.begin(), pieceFits_.end(), false) == pieceFits_.end(); }

    void text(QStringView text, const RunFormat&) override { fits = fits && fitsWindows1251(text); }
    void paragraphBreak(const RunFormat&) override {}
    void piecesInOrder(std::span<const QString>, std::span<const std::uint8_t> order, const RunFormat&) override
    {
        fits = fits
               && std::all_of(order.begin(), order.end(), [this](std::uint8_t piece) { return pieceFits_[piece]; });
    }

    bool fits = true;

private:
    std::vector<bool> pieceFits_;
};

// The second walk: each character as its byte in the code page chosen, or in UTF-8, each line
// break as CR LF.
class PlainTextWriting : public TextOnlySink {
public:
    PlainTextWriting(bool windows1251, const std::vector<PlainTextEncodings>& pieces, const ByteSink& sink)
        : windows1251_(windows1251), output_(sink)
    {
        if (!windows1251_)
            output_.append(utf8ByteOrderMark);
        std::vector<QByteArray> encoded;
        for (const PlainTextEncodings& piece : pieces) {
            // A piece without a byte in the code page chosen is one the text never uses.
            encoded.push_back(windows1251_ ? piece.windows1251.value_or(QByteArray()) : piece.utf8);
        }
        pieces_ = EncodedPieces(std::move(encoded));
    }

    void text(QStringView text, const RunFormat&) override
    {
        if (windows1251_) {
            output_.ensure(2 * text.size());  // a line break takes two bytes
            for (const QChar c : text) {
                if (isLineBreak(c.unicode())) {
                    output_.put("\r\n");
                } else {
                    output_.put(windows1251Byte(c.unicode()).value_or('?'));  // the first walk found one
                }
            }
            return;
        }
        // A surrogate pair split between two runs is encoded whole, as if the runs were one text.
        qsizetype i = 0;
        if (pendingHighSurrogate_ && !text.isEmpty() && text.front().isLowSurrogate()) {
            output_.appendUtf8(QChar::surrogateToUcs4(*pendingHighSurrogate_, text.front().unicode()));
            i = 1;
        } else if (pendingHighSurrogate_) {
            output_.append(unpairedSurrogate);
        }
        pendingHighSurrogate_.reset();
        output_.ensure(3 * text.size());  // CR LF for a line break, at most three bytes a unit
        for (; i < text.size(); ++i) {
            const char16_t unit = text[i].unicode();
            if (isLineBreak(unit)) {
                output_.put("\r\n");
            } else if (!QChar::isSurrogate(unit)) {
                output_.putUtf8(unit);
            } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                output_.putUtf8(QChar::surrogateToUcs4(unit, text[++i].unicode()));
            } else if (QChar::isHighSurrogate(unit) && i + 1 == text.size()) {
                pendingHighSurrogate_ = unit;
            } else {
                output_.put(unpairedSurrogate);
            }
        }
    }

    void paragraphBreak(const RunFormat& format) override { text(u"\n", format); }

    void piecesInOrder(std::span<const QString>, std::span<const std::uint8_t> order, const RunFormat&) override
    {
        if (pendingHighSurrogate_)
            output_.append(unpairedSurrogate);  // a piece never starts with the pair's other half
        pendingHighSurrogate_.reset();
        pieces_.write(order, output_);
    }

    void finish()
    {
        if (pendingHighSurrogate_)
            output_.append(unpairedSurrogate);
        output_.finish();
    }

private:
    // As QString::toUtf8 writes one, so that the file has the bytes of the text's plainTextEncodings.
    static constexpr char unpairedSurrogate = '?';

    const bool windows1251_;
    ChunkedOutput output_;
    EncodedPieces pieces_;
    std::optional<char16_t> pendingHighSurrogate_;
};

}  // namespace

void writePlainText(const StyledRuns& runs, const ByteSink& sink)
{
    // Each piece encoded once, both ways: its Windows-1251 bytes, if it has them, tell the check.
    std::vector<PlainTextEncodings> pieces;
    for (const QString& piece : runs.pieces())
        pieces.push_back(plainTextEncodings(piece));
    Windows1251Check check(pieces);
    if (pieces.empty() || !check.everyPieceFits())
        runs.walk(check);
    PlainTextWriting writing(check.fits, pieces, sink);
    runs.walk(writing);
    writing.finish();
}

}  // namespace brisolt
