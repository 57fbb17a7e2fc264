#pragma once
#include "engine/interfaces.h"
#include "pictures/image_pixels.h"
#include "pictures/picture_file.h"

#include <QImage>
#include <QWidget>

namespace brisolt {

// Shows one picture at its top-left corner and takes the picture's size; a picture with no
// width or height leaves the holder's size as it was.
class PictureHolder : public QWidget {
    Q_OBJECT
public:
    explicit PictureHolder(QWidget* parent = nullptr);

    void setPicture(Picture picture);
    void setBitmap(const QImage& image) { setPicture({Picture::Kind::Bitmap, image}); }
    const Picture& picture() const { return picture_; }
    // Only a bitmap's pixels can be read.
    const QImage& bitmap() const { return picture_.image; }

    // Throws Error unless the picture is a bitmap. Outside the bitmap: all bits set.
    RgbColour pixelAt(int x, int y) const
    {
        if (!isBitmap_)
            throwNoBitmap();
        return pixels_.at(x, y);
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[noreturn]] static void throwNoBitmap();

    Picture picture_;  // a bitmap is kept as 32-bit RGB, so a pixel read is one load
    // What pixelAt reads, kept apart from the image; the empty picture is an empty bitmap.
    bool isBitmap_ = true;
    RgbPixelReader pixels_;
};

}  // namespace brisolt
