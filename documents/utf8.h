#pragma once
// One code point in UTF-8, for writers that gather their bytes by hand a character at a time.
#include <QChar>
#include <QStringView>

namespace brisolt {

// The code point at text[i], moving i past it: a surrogate pair joined, a lone surrogate as it is.
// REQUIRES: i < text.size().
inline char32_t nextCodePoint(QStringView text, qsizetype& i)
{
    const char16_t unit = text[i++].unicode();
    if (QChar::isHighSurrogate(unit) && i < text.size() && QChar::isLowSurrogate(text[i].unicode()))
        return QChar::surrogateToUcs4(unit, text[i++].unicode());
    return unit;
}

// Writes the one to four bytes of `c` at `out` and returns the place after them.
inline char* encodeUtf8(char32_t c, char* out)
{
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace brisolt
