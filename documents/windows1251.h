#pragma once
// Every Windows-1251 conversion of the program goes through here.
#include <QByteArray>
#include <QString>

#include <optional>

namespace brisolt {

// The Windows-1251 byte of a UTF-16 code unit, or nothing when the code page has none.
std::optional<char> windows1251Byte(char16_t unit);

// The whole text in Windows-1251, or nothing when any character has no byte there.
std::optional<QByteArray> toWindows1251(const QString& text);

}  // namespace brisolt
