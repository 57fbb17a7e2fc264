#include "documents/plain_text_of_runs.h"

#include "documents/chunked_output.h"
#include "documents/plain_text_file.h"
#include "documents/windows1251.h"

#include <optional>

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

// The first walk: whether every character has a Windows-1251 byte.
class Windows1251Check : public TextOnlySink {
public:
    void text(QStringView text, const RunFormat&) override
    {
        for (const QChar c : text) {
            if (fits && !isLineBreak(c.unicode()) && !windows1251Byte(c.unicode()))
                fits = false;
        }
    }
    void paragraphBreak(const RunFormat&) override {}
    bool fits = true;
};

// The second walk: each character as its byte in the code page chosen, or in UTF-8, each line
// break as CR LF.
class PlainTextWriting : public TextOnlySink {
public:
    PlainTextWriting(bool windows1251, const ByteSink& sink) : windows1251_(windows1251), output_(sink)
    {
        if (!windows1251_)
            output_.append(utf8ByteOrderMark);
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

    void paragraphBreak(const RunFormat& look) override { text(u"\n", look); }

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
    std::optional<char16_t> pendingHighSurrogate_;
};

}  // namespace

void writePlainText(const StyledRuns& runs, const ByteSink& sink)
{
    Windows1251Check check;
    runs.walk(check);
    PlainTextWriting writing(check.fits, sink);
    runs.walk(writing);
    writing.finish();
}

}  // namespace brisolt
