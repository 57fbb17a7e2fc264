#pragma once
// Pixels of a picture as the engine reads them.
#include "engine/interfaces.h"

#include <QImage>

namespace brisolt {

// The engine's colour of a pixel: Qt's, alpha dropped.
inline RgbColour engineColour(QRgb rgb)
{
    return rgb & 0xFFFFFF;
}

// An engine's colour as Qt's, opaque; the top byte is dropped.
inline QRgb rgbOfEngineColour(RgbColour colour)
{
    return colour | 0xFF000000;
}

// Reads the pixels of a 32-bit RGB image, inline and without a call into Qt: a render reads
// every pixel. A point outside the image reads as all bits set. The image's pixels must outlive
// the reader; an empty reader reads as an empty image.
class RgbPixelReader {
public:
    RgbPixelReader() = default;
    explicit RgbPixelReader(const QImage& rgb32)
        : pixels_(rgb32.constBits()), bytesPerLine_(rgb32.bytesPerLine()), width_(rgb32.width()),
          height_(rgb32.height())
    {
    }
    int width() const { return width_; }
    int height() const { return height_; }
    RgbColour at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return 0xFFFFFFFF;
        return engineColour(reinterpret_cast<const QRgb*>(pixels_ + y * bytesPerLine_)[x]);
    }

private:
    const uchar* pixels_ = nullptr;
    qsizetype bytesPerLine_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// The engine's view of a picture held apart from any window: its own size and pixels.
class ImagePixels : public PixelSource {
public:
    // Any format; the pixels are read from a 32-bit RGB copy (shared when it is one already).
    explicit ImagePixels(const QImage& picture)
        : image_(picture.convertToFormat(QImage::Format_RGB32)), reader_(image_)
    {
    }
    int width() const override { return reader_.width(); }
    int height() const override { return reader_.height(); }
    RgbColour pixel(int x, int y) const override { return reader_.at(x, y); }

private:
    QImage image_;
    RgbPixelReader reader_;
};

}  // namespace brisolt
