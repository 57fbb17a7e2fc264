/*
 * Checks the wording of the status texts in three steps: how a time zone is cut from a time
 * format, how seconds become a time of day in a locale's clock, and how each text reads in Russian
 * and English. Words follow the window's language, while times and percentages follow the locale
 * given to StatusWording. The last group therefore switches the language but keeps American
 * formats throughout.
 */
#include "ui/status_wording.h"

#include "tests/support/window_language_switch.h"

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

// The zone goes together with the space, comma or brackets around it, at either end of the format.
// Quoted text stays, and so does a full stop after it, as the last case shows.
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
    std::int64_t seconds;
    const char* shown;
};

class LongTime : public ::testing::TestWithParam<LocaleCase> {};

// No language is switched on here, so the expected prefix is the Russian wording.
TEST_P(LongTime, ShowsTheTimeOfDayTheSecondsMakeInTheLocalesClock)
{
    const LocaleCase& c = GetParam();
    EXPECT_EQ(StatusWording(QLocale(QString::fromLatin1(c.locale))).timeSpent(c.seconds),
              QStringLiteral("Затраченое время: ") + QString::fromUtf8(c.shown));
}

// The seconds wrap at 86,400. So 24 * 3600 + 7 leaves 7, and -1 becomes 86,399, which is 23:59:59.
// In the afternoon case 47,099 seconds are 13:04:59, shown as 1:04:59 PM.
INSTANTIATE_TEST_SUITE_P(Locales, LongTime, ::testing::Values(
    LocaleCase{"ca_ES", 5, "0:00:05"},            // 24 hours, no leading hour zero
    LocaleCase{"de_DE", 5, "00:00:05"},
    LocaleCase{"en_US", 5, "12:00:05 AM"},        // 12 hours
    LocaleCase{"en_US", 13 * 3600 + 4 * 60 + 59, "1:04:59 PM"},
    LocaleCase{"ca_ES", 24 * 3600 + 7, "0:00:07"},  // a day on, the clock starts again
    LocaleCase{"ca_ES", -1, "23:59:59"}));

// Every status text, worded in each language the window speaks; numbers and times in the
// user's formats whatever the language.
struct WordingCase {
    const char* language;
    // A plain function pointer, so wordings that need no locale take the argument as well and
    // ignore it.
    QString (*word)(const StatusWording&);
    const char* shown;
};

void PrintTo(const WordingCase& c, std::ostream* out)
{
    *out << c.language << ": " << c.shown;
}

class Wording : public ::testing::TestWithParam<WordingCase> {};

TEST_P(Wording, SaysEachFactInTheWindowsLanguage)
{
    const testing::WindowLanguageSwitch language(QString::fromLatin1(GetParam().language));
    // Stops before the comparison if the language could not be loaded.
    ASSERT_TRUE(language.loaded());
    const StatusWording wording(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(GetParam().word(wording), QString::fromUtf8(GetParam().shown));
}

// English has a singular for one character, while the Russian text keeps the same word for 1 and
// 3000.
QString oneCharacter(const StatusWording&) { return StatusWording::characterCount(1); }
QString threeThousandCharacters(const StatusWording&) { return StatusWording::characterCount(3000); }
QString start(const StatusWording&) { return StatusWording::cancellableStart(); }
QString fiveSeconds(const StatusWording& w) { return w.timeSpent(5); }
QString hint(const StatusWording&) { return StatusWording::cancelHint(); }
QString twoThirds(const StatusWording& w) { return w.progress(67); }
// Progress is not capped at 100, and it gets the locale's thousands separator: 3,000%. The
// character count has none.
QString pastTheEnd(const StatusWording& w) { return w.progress(3000); }
QString size(const StatusWording&) { return StatusWording::pictureSize(60, 50); }

INSTANTIATE_TEST_SUITE_P(Languages, Wording, ::testing::Values(
    WordingCase{"ru", oneCharacter, "1 символов"},
    WordingCase{"ru", threeThousandCharacters, "3000 символов"},
    WordingCase{"ru", start, "Esc-Отменить.  Затраченое время: "},
    WordingCase{"ru", fiveSeconds, "Затраченое время: 12:00:05 AM"},
    WordingCase{"ru", hint, "Esc - Отменить"},
    WordingCase{"ru", twoThirds, "67%"},
    WordingCase{"ru", pastTheEnd, "3,000%"},
    WordingCase{"ru", size, "60x50"},
    WordingCase{"en", oneCharacter, "1 character"},
    WordingCase{"en", threeThousandCharacters, "3000 characters"},
    WordingCase{"en", start, "Esc to cancel. Elapsed time:"},
    WordingCase{"en", fiveSeconds, "Elapsed time: 12:00:05 AM"},
    WordingCase{"en", hint, "Press Esc to cancel"},
    WordingCase{"en", twoThirds, "67%"},
    WordingCase{"en", pastTheEnd, "3,000%"},
    WordingCase{"en", size, "60x50"}));

}  // namespace
}  // namespace brisolt
