#pragma once
#include "interfaces.h"
#include "picture_file.h"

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
    TColor pixelAt(int x, int y) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture picture_;  // a bitmap is kept as 32-bit RGB, so a pixel read is one load
};

// The engine's view of a holder: the holder's size, and the pixels of its picture.
class HolderPixels : public PixelSource {
public:
    explicit HolderPixels(const PictureHolder& holder) : holder_(holder) {}
    int width() const override { return holder_.width(); }
    int height() const override { return holder_.height(); }
    TColor pixel(int x, int y) const override { return holder_.pixelAt(x, y); }

private:
    const PictureHolder& holder_;
};

}  // namespace brisolt
