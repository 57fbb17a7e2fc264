#pragma once
#include <QFutureWatcher>
#include <QImage>
#include <QWidget>

class QLabel;

namespace brisolt {

// The open dialog's preview pane: the selected file's picture, loaded off the GUI thread by
// the same guarded loader as the open commands, with its size in pixels. A file that cannot
// be loaded shows nothing.
class PicturePreview : public QWidget {
    Q_OBJECT
public:
    explicit PicturePreview(QWidget* parent = nullptr);

    void showFile(const QString& fileName);
    QString sizeText() const;
    bool showsPicture() const;

signals:
    void shown();

private:
    void present(const QImage& picture);

    QLabel* picture_;
    QLabel* size_;
    QFutureWatcher<std::optional<QImage>> loading_;
};

}  // namespace brisolt
