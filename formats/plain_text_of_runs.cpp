#include "formats/plain_text_of_runs.h"

#include "formats/text_file_writer.h"
#include "formats/windows1251.h"

#include <optional>

namespace brisolt {
namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == QChar::LineSeparator;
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
            if (fits && !isLineBreak(c) && !windows1251Byte(c.unicode()))
                fits = false;
        }
    }
    void paragraphBreak(const RunFormat&) override {}
    bool fits = true;
};

// The second walk: lines gathered, then encoded a piece at a time.
class PlainTextWriting : public TextOnlySink {
public:
    PlainTextWriting(bool windows1251, const std::function<void(QByteArrayView)>& write)
        : windows1251_(windows1251), write_(write)
    {
        if (!windows1251_)
            write_(utf8ByteOrderMark);
    }

    void text(QStringView text, const RunFormat&) override
    {
        appendWithCrLfLineBreaks(lines_, text);
        handOnWhenFull();
    }

    void paragraphBreak(const RunFormat&) override
    {
        lines_ += u"\r\n";
        handOnWhenFull();
    }

    void finish() { handOn(); }

private:
    static constexpr qsizetype pieceSize = 32 * 1024;

    // Only between runs, so a surrogate pair is never split.
    void handOnWhenFull()
    {
        if (lines_.size() >= pieceSize)
            handOn();
    }

    void handOn()
    {
        if (lines_.isEmpty())
            return;
        write_(windows1251_ ? toWindows1251(lines_).value_or(QByteArray()) : lines_.toUtf8());
        lines_.clear();
    }

    const bool windows1251_;
    const std::function<void(QByteArrayView)>& write_;
    QString lines_;
};

}  // namespace

void writePlainText(const StyledRuns& runs, const std::function<void(QByteArrayView)>& write)
{
    Windows1251Check check;
    runs.walk(check);
    PlainTextWriting writing(check.fits, write);
    runs.walk(writing);
    writing.finish();
}

}  // namespace brisolt
