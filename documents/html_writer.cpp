/*
 * Builds the whole page in one string while the producer walks its runs through HtmlWriting, then
 * copies it into a byte array. A run opens its paragraph and its look's span when they are not
 * open yet, and puts its colours in a span of its own that it closes at once. A break closes the
 * look's span and then the paragraph. finish() has to follow the walk, as it closes the last
 * paragraph and the page.
 */
#include "documents/html_writer.h"

#include "documents/markup.h"
#include "documents/utf8.h"

#include <QString>

#include <optional>
#include <string>

namespace brisolt {
namespace {

const char* genericFamily(QFont::StyleHint kind)
{
    switch (kind) {
    case QFont::Serif: return "serif";
    case QFont::Monospace:
    case QFont::TypeWriter: return "monospace";
    case QFont::Cursive: return "cursive";
    case QFont::Fantasy: return "fantasy";
    default: return "sans-serif";
    }
}

void appendText(std::string& out, QStringView text)
{
    // Four bytes are the longest UTF-8 form of a code point; nextCodePoint() moves i on, so the
    // loop has no step of its own.
    char utf8[4];
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = nextCodePoint(text, i);
        if (const std::string_view entity = markupEntityOf(c); !entity.empty())
            out += entity;
        else if (c == QChar::LineSeparator)
            out += "<br />";
        else
            out.append(utf8, encodeUtf8(c, utf8));
    }
}

class HtmlWriting : public StyledRunSink {
public:
    explicit HtmlWriting(std::string& out) : out_(out)
    {
        out_ += "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>\n";
    }

    void text(QStringView text, const RunFormat& format) override
    {
        enterLook(format);
        if (format.colour || format.background) {
            out_ += "<span style=\"";
            if (format.colour) {
                out_ += "color:";
                out_ += textOf(hexColourOf(*format.colour));
            }
            if (format.background) {
                out_ += format.colour ? ";background-color:" : "background-color:";
                out_ += textOf(hexColourOf(*format.background));
            }
            out_ += "\">";
            appendText(out_, text);
            out_ += "</span>";
        } else {
            appendText(out_, text);
        }
        empty_ = false;
    }

    // The next paragraph opens with its first run, in that run's look, so the break's own format
    // is not needed.
    void paragraphBreak(const RunFormat&) override { endParagraph(); }

    // With no runs at all the page still gets one empty paragraph, since empty_ starts out true.
    void finish()
    {
        endParagraph();
        out_ += "</body></html>";
    }

private:
    void enterLook(const RunFormat& format)
    {
        // Looks are compared without colours, so a run that differs from the last in colour alone
        // stays in the open span.
        RunFormat look = format;
        look.colour.reset();
        look.background.reset();
        if (look_ && *look_ == look)
            return;
        closeLook();
        // Opened only once there is a run to hold: a paragraph without runs reaches endParagraph()
        // unopened and gets the tag for empty ones there.
        if (!inParagraph_) {
            out_ += "<p style=\"margin:0;white-space:pre-wrap\">";
            inParagraph_ = true;
        }
        // The family stands in quotes inside a quoted attribute.
        QString family = look.face.family;
        family.replace(u'\'', u' ').replace(u'"', u' ');
        out_ += "<span style=\"font-family:'";
        appendText(out_, family);
        out_ += "',";
        out_ += genericFamily(look.face.kind);
        out_ += ";font-size:";
        out_ += QByteArray::number(look.pointSize).toStdString();
        out_ += "pt;font-weight:";
        out_ += look.bold ? "bold" : "normal";
        out_ += ";font-style:";
        out_ += look.italic ? "italic" : "normal";
        out_ += ";text-decoration:";
        // The values add up: underline and strike-out together give "text-decoration: underline
        // line-through", and "none" stands only when both are off.
        out_ += look.underline || look.strikeOut ? "" : "none";
        out_ += look.underline ? " underline" : "";
        out_ += look.strikeOut ? " line-through" : "";
        out_ += "\">";
        look_ = look;
    }

    void closeLook()
    {
        if (look_)
            out_ += "</span>";
        // Forgotten with its span, or the next paragraph's first run in the same look would be
        // written without one.
        look_.reset();
    }

    void endParagraph()
    {
        closeLook();
        // An empty paragraph holds a line break, or readers would give it no height.
        if (empty_)
            out_ += "<p style=\"-qt-paragraph-type:empty;margin:0\"><br />";
        out_ += "</p>";
        inParagraph_ = false;
        empty_ = true;
    }

    std::string& out_;
    // The look whose span is open, its colours cleared; none while no such span is open.
    std::optional<RunFormat> look_;
    bool inParagraph_ = false;
    bool empty_ = true;
};

}  // namespace

QByteArray runsToHtml(const StyledRuns& runs)
{
    std::string html;
    HtmlWriting writing(html);
    runs.walk(writing);
    writing.finish();
    return QByteArray(html.data(), qsizetype(html.size()));
}

}  // namespace brisolt
