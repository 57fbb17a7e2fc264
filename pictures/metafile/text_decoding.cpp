/*
 * Turns stored bytes into QString text, through a codec picked by the font's character set or
 * directly from UTF-16LE.
 */
#include "pictures/metafile/text_decoding.h"

#include <QStringDecoder>

#include <cstdint>

namespace brisolt::metafile {

namespace {

// The character set of a font, as a codec name.
const char* codecOf(int charSet)
{
    switch (charSet) {
    case 128: return "Shift_JIS";
    case 129: return "windows-949";
    case 134: return "GBK";
    case 136: return "Big5";
    case 161: return "windows-1253";
    case 162: return "windows-1254";
    case 163: return "windows-1258";
    case 177: return "windows-1255";
    case 178: return "windows-1256";
    case 186: return "windows-1257";
    case 204: return "windows-1251";
    case 222: return "windows-874";
    case 238: return "windows-1250";
    default: return "windows-1252";
    }
}

}  // namespace

QString decodeText(QByteArrayView bytes, int charSet)
{
    QStringDecoder decoder(codecOf(charSet));
    // Which codecs exist depends on how Qt was built; without the wanted one, each byte becomes
    // one Latin-1 character.
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QString decodeUtf16(QByteArrayView bytes)
{
    // Halving drops an odd last byte: 5 bytes give 2 characters.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    // Joining low byte first works on any host byte order, and the unsigned casts keep bytes above
    // 0x7F from sign-extending into the high half.
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(std::uint8_t(bytes[2 * i]) | std::uint8_t(bytes[2 * i + 1]) << 8));
    return text;
}

}  // namespace brisolt::metafile
