#pragma once
// The status bar's texts in the window's language, with numbers and times in the user's formats.
#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <cstdint>

namespace brisolt {

class StatusWording {
    Q_DECLARE_TR_FUNCTIONS(brisolt::StatusWording)
public:
    // formats: the locale whose digits, separators and time format the texts use.
    explicit StatusWording(const QLocale& formats);

    // "60x50"
    static QString pictureSize(int width, int height);
    // "67%", with the locale's thousands separator past 999 (a row past a shrunken picture's end).
    QString progress(std::int64_t percent) const;
    // "3000 символов", "1 character": digits without separators, in the language's plural.
    static QString characterCount(std::int64_t characters);
    // The time-spent panel once the render has started, before any time is measured.
    static QString cancellableStart();
    // The time-spent panel: the time of day the elapsed seconds make, in the long time format.
    QString timeSpent(std::int64_t seconds) const;
    static QString cancelHint();

private:
    QLocale formats_;
    QString timeFormat_;
};

// A time format without its time-zone field (and the blanks that set it apart).
QString withoutTimeZone(const QString& format);

}  // namespace brisolt
