#pragma once
// The window's parts for running the engine where there is no window: the converter, the
// fuzzer, the benchmarks and the tests.
#include "engine/colour_interfaces.h"
#include "engine/interfaces.h"

#include <cstdint>
#include <string>

namespace brisolt {

// A field that holds a text until its owner changes it.
class StoredField : public TextField {
public:
    explicit StoredField(std::string text = {});
    std::string text() const override { return text_; }
    char32_t firstCharacter() const override { return first_; }  // read at every pixel
    void setText(std::string text);

private:
    std::string text_;
    char32_t first_;
};

class StoredCheck : public CheckField {
public:
    explicit StoredCheck(bool checked = false) : checked(checked) {}
    bool isChecked() const override { return checked; }
    bool checked;
};

// A pump with nothing to run between pixels.
class IdlePump : public MessagePump {
public:
    void pump() override {}
};

// The render button, status bar and clock of a window nobody sees.
class UnseenControls : public Switch, public StatusSink, public Clock {
public:
    void setEnabled(bool) override {}
    void showProgress(std::int64_t) override {}
    void showCharacterCount(std::int64_t) override {}
    void showCancellableStart() override {}
    void showTimeSpent(std::int64_t) override {}
    void showCancelHint(bool) override {}
    std::int64_t nowMs() const override { return 0; }
};

// A view that keeps what is typed, line breaks (lineBreak) included, as typed.
class TypedText : public TextView {
public:
    void setFontSize(int) override {}
    void caretToEnd() override {}  // nobody else types: the caret is always at the end
    void typeChar(char32_t character) override { text += character; }
    std::u32string text;
};

}  // namespace brisolt
