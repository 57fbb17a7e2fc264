#pragma once
// Which widgets take a dragged picture file: each tab page, and the view that fills most of it.
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <set>

class QEvent;
class QWidget;

namespace brisolt {

// Takes a drag of one local file as a copy, never a move, and opens the file once the drop
// has ended. Watches the widgets it is given; a child of the window, it ends with it.
class PictureDropTarget : public QObject {
public:
    using Open = std::function<void(QWidget* page, const QString& fileName)>;
    PictureDropTarget(Open open, QObject* parent);

    // The page takes every drag and refuses those that carry no single local file; the view
    // over it takes only the drags of such a file, so that dragged text still lands in the view.
    void addPage(QWidget* page, QWidget* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Accepts or refuses a drag for the page; false for events that belong to no drag.
    bool handleDrag(QWidget* page, QEvent* event);

    Open open_;
    std::set<const QObject*> pages_;
    std::map<const QObject*, QWidget*> pageUnderView_;
};

}  // namespace brisolt
