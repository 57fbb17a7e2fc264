#pragma once
// A progress bar on stderr, for conversions long enough to wait for.
#include <QString>

#include <cstdint>
#include <cstdio>

namespace brisolt {

class ProgressBar {
public:
    // Draws nothing unless `out` is a terminal and the picture has more than a million pixels:
    // a redirected stderr gets messages only.
    ProgressBar(std::FILE* out, const QString& label, std::int64_t pixels);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    bool shown() const { return out_ != nullptr; }
    // fraction: 0 to 1. Redraws only when the bar's text changes.
    void update(double fraction);

private:
    std::FILE* out_;
    QByteArray label_;
    int shownPercent_ = -1;
};

}  // namespace brisolt
