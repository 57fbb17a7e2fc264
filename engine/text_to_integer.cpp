/*
 * Turns a field's text into a number in one pass: blanks, a sign and "$" are stepped over in that
 * order, then digits build a 64-bit magnitude that gets its sign last. A character outside the
 * base comes back from digitValue() as -1 and refuses the whole text.
 */
#include "engine/text_to_integer.h"

#include "base/errors.h"

#include <limits>

namespace brisolt {
namespace {

int digitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    // 'A' is worth 10, so it counts after "$" and is refused in base 10.
    return value < base ? value : -1;
}

}  // namespace

std::int32_t textToInteger(const std::string& text)
{
    const auto invalid = [&] { return Error("'" + text + "' is not a valid integer value"); };

    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    if (i == text.size())
        throw invalid();

    // Accumulate the magnitude; the negative end of the range is one further than the positive.
    const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0)
            throw invalid();
        // The magnitude is within the limit before each step, so 64 bits hold the product.
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            throw invalid();
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace brisolt
