/*
 * Draws a one-line bar in place on a terminal. The constructor keeps the stream only when a bar is
 * wanted, so a null out_ turns update() and the destructor into no-ops.
 */
#include "convert/progress_bar.h"

#include <unistd.h>

#include <algorithm>

namespace brisolt {
namespace {

constexpr std::int64_t largePicturePixels = 1'000'000;
constexpr int barWidth = 40;

}  // namespace

ProgressBar::ProgressBar(std::FILE* out, const QString& label, std::int64_t pixels)
    : out_(pixels > largePicturePixels && isatty(fileno(out)) ? out : nullptr), label_(label.toLocal8Bit())
{
}

ProgressBar::~ProgressBar()
{
    // The percentage stays at -1 until the first drawing, so a bar that was never drawn clears
    // nothing.
    if (out_ && shownPercent_ >= 0) {
        // Clears the line, so a message written next starts on a clean one.
        std::fputs("\r\x1b[K", out_);
        std::fflush(out_);
    }
}

void ProgressBar::update(double fraction)
{
    if (!out_)
        return;
    const int percent = std::clamp(int(fraction * 100), 0, 100);
    if (percent == shownPercent_)
        return;
    shownPercent_ = percent;
    // At 50 percent, 20 cells come from the literal through %.*s and %*s pads the other 20 with
    // spaces. The literal must hold at least barWidth characters.
    const int filled = percent * barWidth / 100;
    std::fprintf(out_, "\r%s [%.*s%*s] %3d%%", label_.constData(), filled, "########################################",
                 barWidth - filled, "", percent);
    std::fflush(out_);
}

}  // namespace brisolt
