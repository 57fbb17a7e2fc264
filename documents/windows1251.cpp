#include "documents/windows1251.h"

#include <QHash>
#include <QStringDecoder>

namespace brisolt {
namespace {

// The upper half of the code page, read once from Qt's own table. An unassigned byte decodes
// to U+FFFD and is left out, so nothing ever encodes to it.
const QHash<char16_t, char>& upperHalf()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> bytes;
        QStringDecoder decoder("windows-1251");
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const char c = static_cast<char>(byte);
            const QString decoded = decoder.decode(QByteArrayView(&c, 1));
            if (decoded.size() == 1 && decoded[0] != QChar::ReplacementCharacter)
                bytes.insert(decoded[0].unicode(), c);
        }
        return bytes;
    }();
    return table;
}

}  // namespace

std::optional<char> windows1251Byte(char16_t unit)
{
    if (unit < 0x80)
        return static_cast<char>(unit);
    const auto found = upperHalf().constFind(unit);
    if (found == upperHalf().constEnd())
        return std::nullopt;
    return *found;
}

std::optional<QByteArray> toWindows1251(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const std::optional<char> byte = windows1251Byte(c.unicode());
        if (!byte)
            return std::nullopt;
        bytes += *byte;
    }
    return bytes;
}

}  // namespace brisolt
