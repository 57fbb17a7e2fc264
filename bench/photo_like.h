#pragma once
// A smooth, photo-like picture: gradients with a little noise, so that neighbours differ a
// little and colours come back now and then, as in a photo.
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace brisolt::bench {

inline QImage photoLike(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int n = int(noise >> 27) - 16;
            const double u = double(x) / width;
            const double v = double(y) / height;
            const auto channel = [&](double value) { return std::clamp(int(value * 255) + n, 0, 255); };
            row[x] = qRgb(channel(0.5 + 0.5 * std::sin(6 * u + 2 * v)), channel(u * v + 0.2 * std::cos(9 * v)),
                          channel(1 - 0.8 * u));
        }
    }
    return picture;
}

}  // namespace brisolt::bench
