#include "engine/colour_render.h"

#include "engine/row_loop.h"
#include "engine/text_to_integer.h"

#include <cmath>
#include <optional>

namespace brisolt {
namespace {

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

// The time spent is shown before every pixel; it only changes once a second, and the window is
// told only then.
class TimeSpent {
public:
    TimeSpent(const Clock& clock, StatusSink& status) : clock_(clock), status_(status), start_(clock.nowMs()) {}

    void show()
    {
        const std::int64_t second = (clock_.nowMs() - start_) / 1000;
        if (second != shownSecond_) {
            shownSecond_ = second;
            status_.showTimeSpent(second);
        }
    }

private:
    const Clock& clock_;
    StatusSink& status_;
    std::int64_t start_;
    std::optional<std::int64_t> shownSecond_;
};

// Back to idle, in this order, whichever way the render ends.
void endRender(const ColourControls& c)
{
    c.renderButton.setEnabled(true);
    c.view.show();
    c.status.showCancelHint(false);
}

void render(const ColourControls& c, std::uint8_t& cancelRequest)
{
    const char32_t art = c.artCharacter.firstCharacter();
    const std::int64_t characters = std::int64_t{c.picture.width()} * c.picture.height();
    c.status.showCharacterCount(characters);
    // A line break a row and a character a pixel, two while "2xX" is checked.
    RowLoop rows(c.picture, c.pump, c.view, [&c](std::int64_t rowCount, int columns) {
        return rowCount * (std::int64_t{columns} * (c.doubleWidth.isChecked() ? 2 : 1) + 1);
    });
    c.view.setFontSize(textToInteger(c.fontSize.text()));
    TimeSpent timeSpent(c.clock, c.status);
    c.status.showCancellableStart();
    c.status.showCancelHint(true);

    const bool finished = rows.run(
        [&c](int row) {
            c.status.showProgress(rowProgress(row, c.picture.height()));
        },
        [&](int row, int columns) {
            for (int x = 0; x < columns; ++x) {
                if (cancelRequest == 1)
                    return false;
                timeSpent.show();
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
    timeSpent.show();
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

}  // namespace brisolt
