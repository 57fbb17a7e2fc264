/*
 * Pins which texts textToInteger accepts and the exact message for those it refuses. Two tables
 * drive one test each, and both go up to the limits of a signed 32-bit value and one step past
 * them.
 */
#include "base/errors.h"
#include "engine/text_to_integer.h"
#include "tests/support/fakes.h"

#include <gtest/gtest.h>

namespace brisolt {
namespace {

// The name becomes part of the test's name, so it may hold only letters and digits.
struct Valid {
    const char* name;
    const char* text;
    std::int32_t value;
};

class ValidIntegers : public ::testing::TestWithParam<Valid> {};

TEST_P(ValidIntegers, Convert)
{
    EXPECT_EQ(textToInteger(GetParam().text), GetParam().value);
}

// "$" marks hexadecimal, so $1F is 16 + 15 = 31, and a sign goes before it. The smallest value has
// a magnitude one above the largest, so the sign must count in the range check.
INSTANTIATE_TEST_SUITE_P(Texts, ValidIntegers, ::testing::Values(
    Valid{"Digit", "6", 6},
    Valid{"LeadingBlanks", "   12", 12},
    Valid{"Plus", "+7", 7},
    Valid{"Minus", "-3", -3},
    Valid{"LeadingZeros", "007", 7},
    Valid{"Hex", "$1F", 31},
    Valid{"HexLowerCase", "$ff", 255},
    Valid{"NegativeHex", "-$10", -16},
    Valid{"Largest", "2147483647", 2147483647},
    Valid{"Smallest", "-2147483648", INT32_MIN},
    Valid{"LargestHex", "$7FFFFFFF", 2147483647}),
    [](const auto& info) { return std::string(info.param.name); });

struct Invalid {
    const char* name;
    const char* text;
};

class InvalidIntegers : public ::testing::TestWithParam<Invalid> {};

// The message quotes the text untrimmed, blanks included. $80000000 is 2147483648 and must fail,
// not wrap round to a negative number.
TEST_P(InvalidIntegers, FailWithTheTextInQuotes)
{
    EXPECT_EQ(testing::errorOf([] { textToInteger(GetParam().text); }),
              std::string("'") + GetParam().text + "' is not a valid integer value");
}

INSTANTIATE_TEST_SUITE_P(Texts, InvalidIntegers, ::testing::Values(
    Invalid{"Empty", ""},
    Invalid{"Blank", " "},
    Invalid{"Letters", "abc"},
    Invalid{"TrailingBlank", "6 "},
    Invalid{"SignOnly", "-"},
    Invalid{"DollarOnly", "$"},
    Invalid{"BlankAfterSign", "- 5"},
    Invalid{"Tab", "\t5"},
    Invalid{"Decimal", "1.5"},
    Invalid{"HexDigitsWithoutDollar", "1F"},
    Invalid{"TooLarge", "2147483648"},
    Invalid{"TooSmall", "-2147483649"},
    Invalid{"HexTooLarge", "$80000000"},
    Invalid{"Huge", "99999999999999999999999"},
    Invalid{"Cyrillic", "шесть"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brisolt
