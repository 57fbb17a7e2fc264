#pragma once
// In-memory fakes of the engine's interfaces, shared by every suite.
#include "interfaces.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brisolt::testing {

std::string toUtf8(const std::u32string& text);

class FakePicture : public PixelSource {
public:
    FakePicture(int width, int height, std::vector<TColor> pixels = {});
    int width() const override { return width_; }
    int height() const override { return height_; }
    TColor pixel(int x, int y) const override;

    // Every later pixel read throws Error with this text, as a holder without a bitmap does.
    void failReadsWith(std::string message) { failure_ = std::move(message); }
    void replace(FakePicture other) { *this = std::move(other); }
    int reads() const { return reads_; }

private:
    int width_;
    int height_;
    std::vector<TColor> pixels_;
    std::optional<std::string> failure_;
    mutable int reads_ = 0;
};

class FakeField : public TextField {
public:
    explicit FakeField(std::string text) : text_(std::move(text)) {}
    std::string text() const override { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

// A view whose typed characters wait, as posted messages do, until delivered by the pump.
class RecordingView : public TextView {
public:
    void setFontSize(int points) override { fontSize_ = points; }
    void caretToEnd() override { caret_ = text_.size(); }
    void typeChar(char32_t character) override { posted_.push_back(character); }

    // Inserts the posted characters at the caret, a line break as CR LF, as a plain view does.
    void deliver();
    // The user typing or pasting in the middle of a render.
    void insertAt(std::size_t position, const std::u32string& text);

    std::string text() const { return toUtf8(text_); }
    std::size_t posted() const { return posted_.size(); }
    std::optional<int> fontSize() const { return fontSize_; }

private:
    std::u32string text_;
    std::u32string posted_;
    std::size_t caret_ = 0;
    std::optional<int> fontSize_;
};

// A pump that delivers the views' posted characters, then runs what a test scheduled for
// that pump: the test's way to act "between pixels".
class ScriptedPump : public MessagePump {
public:
    explicit ScriptedPump(std::vector<RecordingView*> views) : views_(std::move(views)) {}
    void pump() override;
    // Runs action inside pump number n (counted from 1).
    void at(int n, std::function<void()> action) { actions_[n] = std::move(action); }
    // What the event loop does once the handler has returned.
    void finish();
    int count() const { return count_; }

private:
    std::vector<RecordingView*> views_;
    std::map<int, std::function<void()>> actions_;
    int count_ = 0;
};

}  // namespace brisolt::testing
