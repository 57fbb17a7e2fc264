/*
 * Builds the status bar's texts, taking words from tr and the percentage and time from the locale
 * given at construction. The constructor strips the time zone from that locale's long time pattern
 * once, and timeSpent reuses the result.
 */
#include "ui/status_wording.h"

#include <QTime>

#include <algorithm>
#include <climits>

namespace brisolt {
namespace {

constexpr std::int64_t secondsPerDay = 24 * 60 * 60;

}  // namespace

StatusWording::StatusWording(const QLocale& formats)
    : formats_(formats), timeFormat_(withoutTimeZone(formats.timeFormat(QLocale::LongFormat)))
{
}

QString StatusWording::pictureSize(int width, int height)
{
    return QStringLiteral("%1x%2").arg(width).arg(height);
}

QString StatusWording::progress(std::int64_t percent) const
{
    return tr("%1%", "progress").arg(formats_.toString(static_cast<qlonglong>(percent)));
}

QString StatusWording::characterCount(std::int64_t characters)
{
    // No picture has more pixels than an int counts; the clamp only guards the plural's choice.
    const auto forPlural = static_cast<int>(std::clamp<std::int64_t>(characters, INT_MIN, INT_MAX));
    return tr("%n символов", "the picture's pixel count", forPlural);
}

QString StatusWording::cancellableStart()
{
    return tr("Esc-Отменить.  Затраченое время: ", "a render has started; no time measured yet");
}

QString StatusWording::timeSpent(std::int64_t seconds) const
{
    // QTime takes only times within one day, and the remainder keeps its sign, so a negative one
    // is lifted by a day: 90061 becomes 3661, or 1:01:01, and -1 becomes 86399, or 23:59:59.
    std::int64_t ofDay = seconds % secondsPerDay;
    if (ofDay < 0)
        ofDay += secondsPerDay;
    const QTime time(static_cast<int>(ofDay / 3600), static_cast<int>(ofDay / 60 % 60), static_cast<int>(ofDay % 60));
    return tr("Затраченое время: %1", "the time a render has taken").arg(formats_.toString(time, timeFormat_));
}

QString StatusWording::cancelHint()
{
    return tr("Esc - Отменить");
}

QString withoutTimeZone(const QString& format)
{
    QString kept;
    bool quoted = false;
    for (QChar c : format) {
        // Quoted text is literal, so a t inside it stays; a doubled quote toggles twice and
        // changes nothing.
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            kept += c;
    }
    // What set the zone apart goes with it: "(t)", "[t]", ", t".
    kept.remove(QStringLiteral("()"));
    kept.remove(QStringLiteral("[]"));
    // "H:mm:ss, t" has become "H:mm:ss, " by now; this trims the blank, and the loop then drops
    // the comma.
    kept = kept.simplified();
    while (kept.endsWith(u','))
        kept = kept.chopped(1).trimmed();
    return kept;
}

}  // namespace brisolt
