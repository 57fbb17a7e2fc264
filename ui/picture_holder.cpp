/*
 * Keeps one picture and paints it unscaled; setPicture replaces the image, the pixel reader and,
 * where the picture has an area, the widget's size.
 */
#include "ui/picture_holder.h"

#include "base/errors.h"

#include <QPainter>

namespace brisolt {

PictureHolder::PictureHolder(QWidget* parent) : QWidget(parent) {}

void PictureHolder::setPicture(Picture picture)
{
    picture_ = std::move(picture);
    if (picture_.kind == Picture::Kind::Bitmap && !picture_.image.isNull())
        picture_.image = picture_.image.convertToFormat(QImage::Format_RGB32);
    isBitmap_ = picture_.kind == Picture::Kind::Bitmap;
    // Built after the conversion to RGB32, so it reads the image now held; other kinds get an
    // empty reader, which pixelAt never consults.
    pixels_ = isBitmap_ ? RgbPixelReader(picture_.image) : RgbPixelReader();
    if (picture_.image.width() > 0 && picture_.image.height() > 0)
        resize(picture_.image.size());
    update();
}

void PictureHolder::throwNoBitmap()
{
    throw Error("Can only modify an image if it contains a bitmap");
}

void PictureHolder::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_.image);
}

}  // namespace brisolt
