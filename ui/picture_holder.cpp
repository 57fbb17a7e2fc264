#include "picture_holder.h"

#include <QPainter>

namespace brisolt {

PictureHolder::PictureHolder(QWidget* parent) : QWidget(parent) {}

void PictureHolder::setBitmap(const QImage& image)
{
    bitmap_ = image.convertToFormat(QImage::Format_RGB32);
    resize(bitmap_.size());
    update();
}

TColor PictureHolder::pixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= bitmap_.width() || y >= bitmap_.height())
        return 0xFFFFFFFF;
    const QRgb rgb = reinterpret_cast<const QRgb*>(bitmap_.constScanLine(y))[x];
    return TColor(qRed(rgb)) | TColor(qGreen(rgb)) << 8 | TColor(qBlue(rgb)) << 16;
}

void PictureHolder::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(rect(), bitmap_);
}

}  // namespace brisolt
