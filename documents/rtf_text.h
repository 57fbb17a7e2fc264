#pragma once
// Characters in RTF: `\`, `{` and `}` escaped, a tab as `\tab`, a line separator as `\line`,
// other characters outside printable ASCII as `\uN` with the Windows-1251 byte as fallback, or
// `?` where there is none (the header declares `\uc1`: one fallback byte).
#include "documents/rtf_source.h"

#include <QStringView>

#include <string>

namespace brisolt {

// Appends the RTF form of one UTF-16 code unit, other than tab and line separator, to `out`.
void appendRtfEscaped(std::string& out, char16_t unit);

// The escape of the code unit last escaped, kept: art of one symbol (half blocks) escapes it once.
class RtfEscapeOfLast {
public:
    std::string_view of(char16_t unit)
    {
        if (unit != unit_ || escaped_.empty()) {
            escaped_.clear();
            appendRtfEscaped(escaped_, unit);
            unit_ = unit;
        }
        return escaped_;
    }

private:
    char16_t unit_ = 0;
    std::string escaped_;
};

// Writes a code unit that is not plain printable ASCII: its control word or escape.
void writeRtfSpecial(RtfSource& out, char16_t unit, RtfEscapeOfLast& escapes);

// Writes text in a paragraph: printable ASCII as it is, every other unit as its control word
// or escape. Inline: a render of a colour a pixel writes a text of one character per run.
inline void writeRtfText(RtfSource& out, QStringView text, RtfEscapeOfLast& escapes)
{
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit >= 0x20 && unit < 0x7F && unit != u'\\' && unit != u'{' && unit != u'}')
            out.character(char(unit));
        else
            writeRtfSpecial(out, unit, escapes);
    }
}

}  // namespace brisolt
