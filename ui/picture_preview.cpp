/*
 * Loads the selected file on a pool thread and shows it, shrunk if need be, above its original
 * dimensions. showFile hands the load to the watcher, whose finished signal brings the result back
 * to the widget's thread for present, the one place that changes what the labels show.
 */
#include "ui/picture_preview.h"

#include "pictures/picture_file.h"

#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace brisolt {
namespace {

constexpr int paneSide = 180;

std::optional<QImage> loadForPreview(const QString& fileName)
{
    try {
        return loadPictureFile(fileName).image;
    } catch (...) {
        // Left to escape, the exception would be thrown again by result() in the finished handler.
        return std::nullopt;
    }
}

}  // namespace

PicturePreview::PicturePreview(QWidget* parent)
    : QWidget(parent), picture_(new QLabel(this)), size_(new QLabel(this))
{
    setObjectName(QStringLiteral("picturePreview"));
    picture_->setFixedSize(paneSide, paneSide);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    size_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture_);
    layout->addWidget(size_);
    layout->addStretch();
    connect(&loading_, &QFutureWatcherBase::finished, this, [this] {
        const std::optional<QImage> loaded = loading_.result();
        present(loaded.value_or(QImage()));
    });
}

void PicturePreview::showFile(const QString& fileName)
{
    // A new selection supersedes whatever is still loading.
    if (!QFileInfo(fileName).isFile()) {
        loading_.setFuture({});
        present({});
        return;
    }
    // The earlier task is not stopped, only no longer watched, so its late result never reaches
    // present.
    loading_.setFuture(QtConcurrent::run(loadForPreview, fileName));
}

void PicturePreview::present(const QImage& picture)
{
    if (picture.isNull()) {
        picture_->clear();
        size_->clear();
    } else {
        // Only shrinks: 360 × 90 becomes 180 × 45, while 100 × 60 stays as it is.
        const QImage fitted = picture.width() > paneSide || picture.height() > paneSide
                                  ? picture.scaled(paneSide, paneSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                  : picture;
        picture_->setPixmap(QPixmap::fromImage(fitted));
        size_->setText(QStringLiteral("%1 × %2").arg(picture.width()).arg(picture.height()));
    }
    // Emitted after a clear too, once both labels are up to date.
    emit shown();
}

QString PicturePreview::sizeText() const
{
    return size_->text();
}

bool PicturePreview::showsPicture() const
{
    return !picture_->pixmap().isNull();
}

}  // namespace brisolt
