/*
 * Checks how an exception becomes the text shown to the user: first the rule that ends a message
 * with a full stop, judged by its last character, then the choice of message by the exception's
 * type.
 */
#include "base/errors.h"
#include "ui/error_report.h"

#include <gtest/gtest.h>

namespace brisolt {
namespace {

struct FullStopCase {
    // Becomes the end of the test's name, so it must be unique in the list and made of letters and
    // digits only.
    const char* name;
    const char* text;
    const char* shown;
};

class FullStopRule : public ::testing::TestWithParam<FullStopCase> {};

TEST_P(FullStopRule, AddsAFullStopAfterCharactersAboveIt)
{
    EXPECT_EQ(withFullStop(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().shown));
}

// "." is 0x2E: "/" and every letter lie above it, "!" and ")" below.
INSTANTIATE_TEST_SUITE_P(Texts, FullStopRule, ::testing::Values(
    FullStopCase{"Letter", "Stream read error", "Stream read error."},
    FullStopCase{"Cyrillic", "Ошибка", "Ошибка."},
    FullStopCase{"Quote", "'abc' is not a valid integer value", "'abc' is not a valid integer value."},
    FullStopCase{"FullStop", "Done.", "Done."},
    FullStopCase{"Exclamation", "Stop!", "Stop!"},
    FullStopCase{"Parenthesis", "Unknown picture file extension (.txt)", "Unknown picture file extension (.txt)"},
    FullStopCase{"Slash", "a/", "a/."},
    FullStopCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportText, ShowsErrorsAndNothingForASilentAbort)
{
    // The message comes without a full stop and is shown with one, so the rule above applies here
    // too. A silent abort gives no value at all, which differs from an empty text.
    EXPECT_EQ(reportTextOf(std::make_exception_ptr(Error("Stream read error"))), QString("Stream read error."));
    EXPECT_EQ(reportTextOf(std::make_exception_ptr(SilentAbort())), std::nullopt);
    EXPECT_EQ(reportTextOf(std::make_exception_ptr(std::bad_alloc())), QString("Out of memory."));
    EXPECT_EQ(reportTextOf(std::make_exception_ptr(42)), QString("Unknown error."));
}

}  // namespace
}  // namespace brisolt
