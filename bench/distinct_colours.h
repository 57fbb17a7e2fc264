#pragma once
// The worst picture for the colour files: every pixel a colour of its own, so that every
// character needs a table entry or a style, and a colour change.
#include <QImage>

#include <cstdint>

namespace brisolt::bench {

// Multiplying by an odd number is one-to-one modulo 2^24: every pixel a colour of its own.
inline QImage distinctColours(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    std::uint32_t index = 0;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000 | ((index++ * 2654435761u) & 0xFFFFFF);
    }
    return picture;
}

}  // namespace brisolt::bench
