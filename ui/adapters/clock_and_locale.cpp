/*
 * Words times and whole numbers by a locale's conventions, and reads the coarse monotonic clock in
 * milliseconds. QtLocale strips the time zone from the long time format once, when built, and
 * longTime() uses that stored format at each call.
 */
#include "ui/adapters/clock_and_locale.h"

#include <QTime>

#include <ctime>

namespace brisolt {

std::int64_t SteadyClock::coarseMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

QtLocale::QtLocale(const QLocale& locale)
    : locale_(locale), timeFormat_(withoutTimeZone(locale.timeFormat(QLocale::LongFormat)))
{
}

std::string QtLocale::longTime(int hours, int minutes, int seconds) const
{
    return locale_.toString(QTime(hours, minutes, seconds), timeFormat_).toStdString();
}

std::string QtLocale::groupedInteger(std::int64_t value) const
{
    return locale_.toString(static_cast<qlonglong>(value)).toStdString();
}

QString withoutTimeZone(const QString& format)
{
    QString kept;
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        // A t between quotes is literal text and stays; a doubled quote flips the state twice and
        // so changes nothing.
        if (quoted || c != u't')
            kept += c;
    }
    // What set the zone apart goes with it: "(t)", "[t]", ", t".
    kept.remove(QStringLiteral("()"));
    kept.remove(QStringLiteral("[]"));
    kept = kept.simplified();
    // "HH:mm:ss, t" has become "HH:mm:ss," by here and ends as "HH:mm:ss".
    while (kept.endsWith(u','))
        kept = kept.chopped(1).trimmed();
    return kept;
}

}  // namespace brisolt
