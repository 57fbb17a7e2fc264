#include "documents/windows1251.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

namespace brisolt {
namespace {

TEST(Windows1251, EncodesEveryByteOfTheCodePageAndNothingElse)
{
    EXPECT_EQ(toWindows1251(QStringLiteral("@Oo. \r\n")), QByteArray("@Oo. \r\n"));
    EXPECT_EQ(toWindows1251(QStringLiteral("Жук ёЁ №€")), QByteArray("\xC6\xF3\xEA \xB8\xA8 \xB9\x88"));
    EXPECT_EQ(toWindows1251(QStringLiteral("")), QByteArray(""));
    EXPECT_EQ(toWindows1251(QStringLiteral("a\u00E9b")), std::nullopt);  // é has no byte here
    EXPECT_EQ(toWindows1251(QStringLiteral("😀")), std::nullopt);
    // Round trip over the whole code page.
    QStringDecoder decoder("windows-1251");
    for (int byte = 0; byte <= 0xFF; ++byte) {
        const char c = static_cast<char>(byte);
        const QString decoded = decoder.decode(QByteArrayView(&c, 1));
        if (decoded != QString(QChar::ReplacementCharacter)) {
            EXPECT_EQ(toWindows1251(decoded), QByteArray(1, c)) << byte;
        }
    }
    // And no unit has a byte but the one Qt decodes that byte to.
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        if (const std::optional<char> byte = windows1251Byte(char16_t(unit))) {
            EXPECT_EQ(decoder.decode(QByteArrayView(&*byte, 1)), QString(QChar(char16_t(unit)))) << std::uint32_t(unit);
        }
    }
}

}  // namespace
}  // namespace brisolt
