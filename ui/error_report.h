#pragma once
#include <QString>

#include <exception>
#include <optional>

namespace brisolt {

// The text the error report shows for an exception, or nothing for a silent abort.
std::optional<QString> reportTextOf(std::exception_ptr error);

// A full stop is added when the last character's code is greater than that of ".".
QString withFullStop(const QString& text);

}  // namespace brisolt
