#pragma once
// What the colour render needs beyond the black-and-white one's interfaces.
#include "engine/interfaces.h"

#include <cstdint>
#include <string>

namespace brisolt {

// A rich-text view: every typed character takes the insertion colour in force when it is
// inserted.
class ColourTextView : public TextView {
public:
    virtual void hide() = 0;  // a hidden view keeps taking typed characters
    virtual void show() = 0;
    virtual void setInsertionColour(RgbColour colour) = 0;
};

class Switch : public Interface {
public:
    virtual void setEnabled(bool enabled) = 0;
};

class CheckField : public Interface {
public:
    virtual bool isChecked() const = 0;
};

// The status bar's five text panels, from the left.
enum class StatusPanel { pictureSize, progress, characterCount, elapsedTime, cancelHint };
inline constexpr int statusPanelCount = 5;

class StatusSink : public Interface {
public:
    virtual void setPanelText(StatusPanel panel, const std::string& text) = 0;  // UTF-8
};

class Clock : public Interface {
public:
    // Milliseconds from any fixed start; only differences are used.
    virtual std::int64_t nowMs() const = 0;
};

// The user's formats.
class Locale : public Interface {
public:
    // A time of day in the long time format, seconds included, without a time zone.
    virtual std::string longTime(int hours, int minutes, int seconds) const = 0;
    // An integer with the thousands separator.
    virtual std::string groupedInteger(std::int64_t value) const = 0;
};

}  // namespace brisolt
