/*
 * Lets engine code run without real windows and keeps what it did for a test to check. Typed
 * characters wait in a view's posted_ until deliver() inserts them at the caret, which happens
 * when ScriptedPump pumps or finishes. Fakes given the same EventLog write to it in turn, so a
 * test can check order across them; without one they log nothing.
 */
#include "tests/support/fakes.h"

#include "base/errors.h"

namespace brisolt::testing {

std::string toUtf8(const std::u32string& text)
{
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // U+0441 takes this branch: 0x441 >> 6 is 0x11, giving 0xD1, and the low six bits give
            // 0x81.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

FakePicture::FakePicture(int width, int height, std::vector<RgbColour> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels))
{
    // A short list is padded with zero pixels and a long one cut, so the index in pixel() stays
    // inside the vector.
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

RgbColour FakePicture::pixel(int x, int y) const
{
    // Counted before the checks below, so failing reads and those outside the picture count too.
    ++reads_;
    if (failure_)
        throw Error(*failure_);
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0xFFFFFFFF;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void RecordingView::deliver()
{
    for (char32_t c : posted_) {
        const std::u32string piece = c == lineBreak ? std::u32string(U"\r\n") : std::u32string(1, c);
        text_.insert(caret_, piece);
        // A line break moves the caret by two, past both CR and LF.
        caret_ += piece.size();
    }
    posted_.clear();
}

void RecordingView::insertAt(std::size_t position, const std::u32string& text)
{
    text_.insert(position, text);
    // Characters still posted will land after this text unless the caret is moved first.
    caret_ = position + text.size();
}

void RecordingColourView::setFontSize(int points)
{
    fontSize_ = points;
    if (log_)
        log_->push_back("font size " + std::to_string(points));
}

void RecordingColourView::hide()
{
    hidden_ = true;
    if (log_)
        log_->push_back("hide");
}

void RecordingColourView::show()
{
    hidden_ = false;
    if (log_)
        log_->push_back("show");
}

void RecordingColourView::deliver()
{
    for (char32_t c : posted_) {
        text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(caret_), c == lineBreak ? U'\n' : c);
        // Inserted at the same index as its character, so colours()[i] belongs to character i.
        colours_.insert(colours_.begin() + static_cast<std::ptrdiff_t>(caret_), colour_);
        ++caret_;
    }
    posted_.clear();
}

void RecordingColourView::clear()
{
    // posted_ is left alone: characters still waiting arrive at the next delivery.
    text_.clear();
    colours_.clear();
    caret_ = 0;
}

void FakeSwitch::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (log_)
        log_->push_back(enabled ? "enable" : "disable");
}

void RecordingStatus::show(int panel, const std::string& text)
{
    // Compared before the text is stored, so showing the same text again logs nothing.
    if (log_ && panels_.at(panel) != text)
        log_->push_back("panel " + std::to_string(panel) + ": " + text);
    panels_.at(panel) = text;
}

void RecordingStatus::showProgress(std::int64_t percent)
{
    show(1, std::to_string(percent) + "%");
}

void RecordingStatus::showCharacterCount(std::int64_t characters)
{
    show(2, std::to_string(characters) + " characters");
}

void RecordingStatus::showCancellableStart()
{
    show(3, "cancellable");
}

void RecordingStatus::showTimeSpent(std::int64_t seconds)
{
    ++timeShownCount_;
    show(3, "time spent " + std::to_string(seconds) + " s");
}

void RecordingStatus::showCancelHint(bool shown)
{
    show(4, shown ? "cancel hint" : "");
}

void ScriptedPump::pump()
{
    // Counted first, so at(1) runs in the first pump, after the views have their text.
    ++count_;
    for (PostedInput* view : views_)
        view->deliver();
    if (auto action = actions_.find(count_); action != actions_.end())
        action->second();
}

void ScriptedPump::finish()
{
    // Leaves count_ alone and runs no scheduled action.
    for (PostedInput* view : views_)
        view->deliver();
}

}  // namespace brisolt::testing
