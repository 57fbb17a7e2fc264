#include "ui/picture_drop_target.h"

#include "ui/dropped_file.h"

#include <QDropEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace brisolt {
namespace {

// The events of a drag that carry its data: all but leaving.
bool isDragOrDrop(QEvent::Type type)
{
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

}  // namespace

PictureDropTarget::PictureDropTarget(Open open, QObject* parent) : QObject(parent), open_(std::move(open))
{
}

void PictureDropTarget::addPage(QWidget* page, QWidget* view)
{
    pages_.insert(page);
    pageUnderView_[view] = page;
    page->installEventFilter(this);
    page->setAcceptDrops(true);
    view->installEventFilter(this);
}

bool PictureDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    if (pages_.contains(watched)) {
        if (handleDrag(static_cast<QWidget*>(watched), event))
            return true;
    } else if (const auto view = pageUnderView_.find(watched); view != pageUnderView_.end()) {
        if (isDragOrDrop(event->type()) && droppedFile(*static_cast<QDropEvent*>(event)->mimeData()))
            return handleDrag(view->second, event);
    }
    return QObject::eventFilter(watched, event);
}

bool PictureDropTarget::handleDrag(QWidget* page, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (!isDragOrDrop(type))
        return false;
    // Drag-enter and drag-move events are drop events too.
    auto* drop = static_cast<QDropEvent*>(event);
    const std::optional<QString> file = droppedFile(*drop->mimeData());
    // Copy, never move: a source that moved the file would delete it.
    if (!file || !(drop->possibleActions() & Qt::CopyAction)) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
        // Opened once the drop has ended, so the source is not kept waiting by a long load or an
        // error report.
        QTimer::singleShot(0, this, [this, page, fileName = *file] { open_(page, fileName); });
    }
    return true;
}

}  // namespace brisolt
