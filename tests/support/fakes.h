#pragma once
// In-memory fakes of the engine's interfaces, shared by every suite, beside the stand-ins
// of engine/stand_ins.h.
#include "engine/colour_interfaces.h"
#include "engine/interfaces.h"
#include "engine/stand_ins.h"

#include <cstdint>
#include <functional>
#include <map>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace brisolt::testing {

std::string toUtf8(const std::u32string& text);

// The message of the Error that `action` throws, or "no error" when it throws none.
std::string errorOf(const std::function<void()>& action);

class FakePicture : public PixelSource {
public:
    FakePicture(int width, int height, std::vector<RgbColour> pixels = {});
    // Another picture in the holder, as one opened mid-render, with its own reads and failure.
    // The interface part is not copied; there is nothing in it.
    FakePicture& operator=(FakePicture&& other) noexcept
    {
        width_ = other.width_;
        height_ = other.height_;
        pixels_ = std::move(other.pixels_);
        failure_ = std::move(other.failure_);
        reads_ = other.reads_;
        return *this;
    }
    int width() const override { return width_; }
    int height() const override { return height_; }
    RgbColour pixel(int x, int y) const override;

    // Every later pixel read throws Error with this text, as a holder without a bitmap does.
    void failReadsWith(std::string message) { failure_ = std::move(message); }
    void replace(FakePicture other) { *this = std::move(other); }
    int reads() const { return reads_; }

private:
    int width_;
    int height_;
    std::vector<RgbColour> pixels_;
    std::optional<std::string> failure_;
    mutable int reads_ = 0;
};

// What happened, in order, across several fakes: "hide", "disable", "panel 2: 6 символов"...
using EventLog = std::vector<std::string>;

// Characters posted to a view and not yet inserted.
class PostedInput {
public:
    virtual ~PostedInput() = default;
    virtual void deliver() = 0;
};

// A view whose typed characters wait, as posted messages do, until delivered by the pump.
class RecordingView : public TextView, public PostedInput {
public:
    void setFontSize(int points) override { fontSize_ = points; }
    void caretToEnd() override { caret_ = text_.size(); }
    void typeChar(char32_t character) override { posted_.push_back(character); }

    // Inserts the posted characters at the caret, a line break as CR LF, as a plain view does.
    void deliver() override;
    // The user typing or pasting in the middle of a render.
    void insertAt(std::size_t position, const std::u32string& text);

    std::string text() const { return toUtf8(text_); }
    std::size_t posted() const { return posted_.size(); }
    std::optional<int> fontSize() const { return fontSize_; }

    std::int64_t roomForCharacters() const override { return room; }
    std::int64_t room = std::numeric_limits<std::int64_t>::max();

private:
    std::u32string text_;
    std::u32string posted_;
    std::size_t caret_ = 0;
    std::optional<int> fontSize_;
};

// A rich view: each character is inserted in the insertion colour in force at its delivery,
// a line break as one "\n".
class RecordingColourView : public ColourTextView, public PostedInput {
public:
    explicit RecordingColourView(EventLog* log = nullptr) : log_(log) {}
    void setFontSize(int points) override;
    void caretToEnd() override { caret_ = text_.size(); }
    void typeChar(char32_t character) override { posted_.push_back(character); }
    void hide() override;
    void show() override;
    void setInsertionColour(RgbColour colour) override { colour_ = colour; }
    void deliver() override;
    void clear();

    std::string text() const { return toUtf8(text_); }
    const std::vector<RgbColour>& colours() const { return colours_; }
    bool hidden() const { return hidden_; }
    std::optional<int> fontSize() const { return fontSize_; }

    std::int64_t roomForCharacters() const override { return room; }
    std::int64_t room = std::numeric_limits<std::int64_t>::max();

private:
    EventLog* log_;
    std::u32string text_;
    std::vector<RgbColour> colours_;
    std::u32string posted_;
    std::size_t caret_ = 0;
    RgbColour colour_ = 0;
    bool hidden_ = false;
    std::optional<int> fontSize_;
};

class FakeSwitch : public Switch {
public:
    explicit FakeSwitch(EventLog* log = nullptr) : log_(log) {}
    void setEnabled(bool enabled) override;
    bool enabled() const { return enabled_; }

private:
    EventLog* log_;
    bool enabled_ = true;
};

// Records what the render shows, a text a panel in the engine's own terms: "67%", "3000
// characters", "cancellable", "time spent 5 s", "cancel hint". The log gets "panel N: text"
// whenever a panel's text changes.
class RecordingStatus : public StatusSink {
public:
    explicit RecordingStatus(EventLog* log = nullptr) : log_(log) {}
    void showProgress(std::int64_t percent) override;
    void showCharacterCount(std::int64_t characters) override;
    void showCancellableStart() override;
    void showTimeSpent(std::int64_t seconds) override;
    void showCancelHint(bool shown) override;
    std::string panel(int i) const { return panels_.at(i); }
    // How many times the time spent was shown.
    int timeShownCount() const { return timeShownCount_; }

private:
    void show(int panel, const std::string& text);

    EventLog* log_;
    std::vector<std::string> panels_ = std::vector<std::string>(5);
    int timeShownCount_ = 0;
};

class ManualClock : public Clock {
public:
    std::int64_t nowMs() const override { return now; }
    std::int64_t now = 1000000;
};

// A pump that delivers the views' posted characters, then runs what a test scheduled for
// that pump: the test's way to act "between pixels".
class ScriptedPump : public MessagePump {
public:
    explicit ScriptedPump(std::vector<PostedInput*> views) : views_(std::move(views)) {}
    void pump() override;
    // Runs action inside pump number n (counted from 1).
    void at(int n, std::function<void()> action) { actions_[n] = std::move(action); }
    // What the event loop does once the handler has returned.
    void finish();
    int count() const { return count_; }

private:
    std::vector<PostedInput*> views_;
    std::map<int, std::function<void()>> actions_;
    int count_ = 0;
};

}  // namespace brisolt::testing
