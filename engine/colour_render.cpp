#include "engine/colour_render.h"

#include "engine/row_loop.h"
#include "engine/text_to_integer.h"

#include <cmath>

namespace brisolt {
namespace {

const std::string charactersSuffix = " символов";
const std::string cancelHint = "Esc - Отменить";
const std::string timeSpentAtStart = "Esc-Отменить.  Затраченое время: ";
const std::string timeSpent = "Затраченое время: ";

constexpr std::int64_t msPerDay = 24 * 60 * 60 * 1000;

// Rounds the exact product value × 10000 half to even; the double product alone may round
// before the tie is seen.
std::int64_t roundTimes10000(double value)
{
    const double product = value * 10000.0;
    const double error = std::fma(value, 10000.0, -product);
    double rounded = std::nearbyint(product);
    if (std::fabs(product - rounded) == 0.5 && error != 0.0)
        rounded = error > 0 ? product + 0.5 : product - 0.5;
    return static_cast<std::int64_t>(rounded);
}

// A fixed-point value with four decimals rounded half to even to a whole number.
std::int64_t roundFixedPoint(std::int64_t tenThousandths)
{
    const std::int64_t magnitude = tenThousandths < 0 ? -tenThousandths : tenThousandths;
    std::int64_t whole = magnitude / 10000;
    const std::int64_t rest = magnitude % 10000;
    if (rest > 5000 || (rest == 5000 && whole % 2 != 0))
        ++whole;
    return tenThousandths < 0 ? -whole : whole;
}

// Panel 3 is written before every pixel; the text only changes once a second.
class ElapsedTimeText {
public:
    ElapsedTimeText(const Clock& clock, const Locale& locale) : clock_(clock), locale_(locale), start_(clock.nowMs()) {}

    const std::string& now()
    {
        const std::int64_t elapsed = clock_.nowMs() - start_;
        const std::int64_t second = elapsed / 1000;
        if (second != shownSecond_) {
            shownSecond_ = second;
            text_ = timeSpent + elapsedText(elapsed, locale_);
        }
        return text_;
    }

private:
    const Clock& clock_;
    const Locale& locale_;
    std::int64_t start_;
    std::int64_t shownSecond_ = -1;
    std::string text_;
};

// Back to idle, in this order, whichever way the render ends.
void endRender(const ColourControls& c)
{
    c.renderButton.setEnabled(true);
    c.view.show();
    c.status.setPanelText(StatusPanel::cancelHint, "");
}

void render(const ColourControls& c, std::uint8_t& cancelRequest)
{
    const char32_t art = c.artCharacter.firstCharacter();
    const std::int64_t characters = std::int64_t{c.picture.width()} * c.picture.height();
    c.status.setPanelText(StatusPanel::characterCount, std::to_string(characters) + charactersSuffix);
    // A line break a row and a character a pixel, two while "2xX" is checked.
    RowLoop rows(c.picture, c.pump, c.view, [&c](std::int64_t rowCount, int columns) {
        return rowCount * (std::int64_t{columns} * (c.doubleWidth.isChecked() ? 2 : 1) + 1);
    });
    c.view.setFontSize(textToInteger(c.fontSize.text()));
    ElapsedTimeText elapsed(c.clock, c.locale);
    c.status.setPanelText(StatusPanel::elapsedTime, timeSpentAtStart);
    c.status.setPanelText(StatusPanel::cancelHint, cancelHint);

    const bool finished = rows.run(
        [&c](int row) {
            c.status.setPanelText(StatusPanel::progress,
                                  c.locale.groupedInteger(rowProgress(row, c.picture.height())) + "%");
        },
        [&](int row, int columns) {
            for (int x = 0; x < columns; ++x) {
                if (cancelRequest == 1)
                    return false;
                c.status.setPanelText(StatusPanel::elapsedTime, elapsed.now());
                c.pump.pump();
                c.view.caretToEnd();
                c.view.setInsertionColour(c.picture.pixel(x, row));
                if (x == 0)
                    c.view.typeChar(lineBreak);
                c.view.typeChar(art);
                if (c.doubleWidth.isChecked())
                    c.view.typeChar(art);
            }
            return true;
        });
    if (!finished) {  // cancelled
        endRender(c);
        cancelRequest = 0;
        return;
    }
    c.status.setPanelText(StatusPanel::elapsedTime, elapsed.now());
    endRender(c);
}

}  // namespace

void renderColour(const ColourControls& controls, std::uint8_t& cancelRequest)
{
    controls.view.hide();
    controls.renderButton.setEnabled(false);
    try {
        render(controls, cancelRequest);
    } catch (...) {
        endRender(controls);
        throw;
    }
}

std::int64_t rowProgress(int row, int height)
{
    // A single row would divide by zero: it is the whole picture, so it shows 100.
    if (height == 1)
        return 100;
    const double progress = (100.0 / (height - 1.0)) * row;
    return roundFixedPoint(roundTimes10000(progress));
}

std::string elapsedText(std::int64_t elapsedMs, const Locale& locale)
{
    std::int64_t ofDay = elapsedMs % msPerDay;
    if (ofDay < 0)
        ofDay += msPerDay;
    const auto seconds = static_cast<int>(ofDay / 1000);
    return locale.longTime(seconds / 3600, seconds / 60 % 60, seconds % 60);
}

}  // namespace brisolt
