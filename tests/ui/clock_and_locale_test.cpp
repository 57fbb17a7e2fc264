/*
 * Checks the text made from a time format, a time of day and a number. Each case names its own
 * format or locale, so the machine's settings play no part.
 */
#include "ui/adapters/clock_and_locale.h"

#include <gtest/gtest.h>

namespace brisolt {
namespace {

struct ZoneCase {
    const char* format;
    const char* kept;
};

class TimeZoneField : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(TimeZoneField, IsDroppedWithWhatSetsItApart)
{
    EXPECT_EQ(withoutTimeZone(QString::fromUtf8(GetParam().format)), QString::fromUtf8(GetParam().kept));
}

// What sets the t apart goes with it: a space, a comma before it, or brackets around it. The full
// stop after 'ч' stays.
INSTANTIATE_TEST_SUITE_P(Formats, TimeZoneField, ::testing::Values(
    ZoneCase{"HH:mm:ss t", "HH:mm:ss"},
    ZoneCase{"h:mm:ss AP t", "h:mm:ss AP"},
    ZoneCase{"h:mm:ss AP, t", "h:mm:ss AP"},
    ZoneCase{"H:mm:ss (t)", "H:mm:ss"},
    ZoneCase{"APh:mm:ss [t]", "APh:mm:ss"},
    ZoneCase{"t HH:mm:ss", "HH:mm:ss"},
    ZoneCase{"'Klock' H.mm:ss (t)", "'Klock' H.mm:ss"},
    ZoneCase{"H:mm:ss 'ч'. t", "H:mm:ss 'ч'."}));

struct LocaleCase {
    const char* locale;
    int hours, minutes, seconds;
    const char* shown;
};

class LongTime : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LongTime, FollowsTheLocalesClock)
{
    const LocaleCase& c = GetParam();
    EXPECT_EQ(QtLocale(QLocale(QString::fromLatin1(c.locale))).longTime(c.hours, c.minutes, c.seconds), c.shown);
}

// Hours go in on a 24-hour clock: in en_US, 0 shows as 12 AM and 13 as 1 PM.
INSTANTIATE_TEST_SUITE_P(Locales, LongTime, ::testing::Values(
    LocaleCase{"ca_ES", 0, 0, 5, "0:00:05"},        // 24 hours, no leading hour zero
    LocaleCase{"de_DE", 0, 0, 5, "00:00:05"},
    LocaleCase{"en_US", 0, 0, 5, "12:00:05 AM"},    // 12 hours
    LocaleCase{"en_US", 13, 4, 59, "1:04:59 PM"}));

TEST(GroupedInteger, UsesTheLocalesSeparator)
{
    // Below a thousand there is nothing to group, so no separator appears.
    EXPECT_EQ(QtLocale(QLocale(QStringLiteral("en_US"))).groupedInteger(100), "100");
    EXPECT_EQ(QtLocale(QLocale(QStringLiteral("en_US"))).groupedInteger(3000), "3,000");
}

}  // namespace
}  // namespace brisolt
