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

// What the colour render shows on the status bar, as facts: the window words them in its
// language and the user's formats.
class StatusSink : public Interface {
public:
    // The progress before a row, in whole percent.
    virtual void showProgress(std::int64_t percent) = 0;
    // How many pixels the render types for, whether or not each is typed twice.
    virtual void showCharacterCount(std::int64_t characters) = 0;
    // The render has started and can be cancelled; no time has been measured yet.
    virtual void showCancellableStart() = 0;
    // The time spent since the start, in whole seconds.
    virtual void showTimeSpent(std::int64_t seconds) = 0;
    virtual void showCancelHint(bool shown) = 0;
};

class Clock : public Interface {
public:
    // Milliseconds from any fixed start; only differences are used.
    virtual std::int64_t nowMs() const = 0;
};

}  // namespace brisolt
