/*
 * Spells single UTF-16 units as RTF source: as themselves, as a control word, or as a numbered
 * escape followed by a fallback character.
 */
#include "documents/rtf_text.h"

#include "documents/windows1251.h"

#include <QChar>

#include <charconv>
#include <cstdint>
#include <optional>

namespace brisolt {

void appendRtfEscaped(std::string& out, char16_t unit)
{
    if (unit == u'\\' || unit == u'{' || unit == u'}') {
        out += '\\';
        out += char(unit);
    } else if (unit >= 0x20 && unit < 0x7F) {
        out += char(unit);
    } else {
        // RTF numbers are signed 16-bit: units from 0x8000 up are written negative.
        char buffer[16];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, int(std::int16_t(unit))).ptr;
        out += "\\u";
        out.append(buffer, end);
        if (const std::optional<char> byte = windows1251Byte(unit)) {
            static constexpr char hex[] = "0123456789abcdef";
            // Unsigned first: where char is signed, a byte from 0x80 up would shift to a negative
            // index.
            const auto b = static_cast<unsigned char>(*byte);
            out += "\\'";
            out += hex[b >> 4];
            out += hex[b & 0xF];
        } else {
            out += '?';
        }
    }
}

void writeRtfSpecial(RtfSource& out, char16_t unit, RtfEscapeOfLast& escapes)
{
    if (unit == u'\t') {
        out.word("tab");
    } else if (unit == QChar::LineSeparator) {
        out.word("line");
    } else {
        // A symbol, since the escape ends itself and text after it needs no space.
        out.append(escapes.of(unit), Piece::symbol);
    }
}

}  // namespace brisolt
