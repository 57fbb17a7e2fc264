#pragma once
#include "interfaces.h"

#include <QImage>
#include <QWidget>

namespace brisolt {

// Shows one picture at its top-left corner and takes the picture's size.
class PictureHolder : public QWidget {
    Q_OBJECT
public:
    explicit PictureHolder(QWidget* parent = nullptr);

    void setBitmap(const QImage& image);
    const QImage& bitmap() const { return bitmap_; }

    int pictureWidth() const { return bitmap_.width(); }
    int pictureHeight() const { return bitmap_.height(); }
    // Outside the picture: all bits set.
    TColor pixelAt(int x, int y) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage bitmap_;  // always 32-bit RGB, so a pixel read is one load
};

// The engine's view of a holder.
class HolderPixels : public PixelSource {
public:
    explicit HolderPixels(const PictureHolder& holder) : holder_(holder) {}
    int width() const override { return holder_.pictureWidth(); }
    int height() const override { return holder_.pictureHeight(); }
    TColor pixel(int x, int y) const override { return holder_.pixelAt(x, y); }

private:
    const PictureHolder& holder_;
};

}  // namespace brisolt
