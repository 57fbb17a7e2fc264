#include "picture_holder.h"

#include "errors.h"

#include <QPainter>

namespace brisolt {

PictureHolder::PictureHolder(QWidget* parent) : QWidget(parent) {}

void PictureHolder::setPicture(Picture picture)
{
    picture_ = std::move(picture);
    if (picture_.kind == Picture::Kind::Bitmap && !picture_.image.isNull())
        picture_.image = picture_.image.convertToFormat(QImage::Format_RGB32);
    if (picture_.image.width() > 0 && picture_.image.height() > 0)
        resize(picture_.image.size());
    update();
}

TColor PictureHolder::pixelAt(int x, int y) const
{
    if (picture_.kind != Picture::Kind::Bitmap)
        throw Error("Can only modify an image if it contains a bitmap");
    const QImage& bitmap = picture_.image;
    if (x < 0 || y < 0 || x >= bitmap.width() || y >= bitmap.height())
        return 0xFFFFFFFF;
    const QRgb rgb = reinterpret_cast<const QRgb*>(bitmap.constScanLine(y))[x];
    return TColor(qRed(rgb)) | TColor(qGreen(rgb)) << 8 | TColor(qBlue(rgb)) << 16;
}

void PictureHolder::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_.image);
}

}  // namespace brisolt
