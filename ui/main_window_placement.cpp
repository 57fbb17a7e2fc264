// Where the window sits and how big it is: centred at its first showing, at its outer size
// once the window manager's frame is known, with the pages sized for the resize rules.
#include "ui/main_window.h"

#include "ui/window_frame.h"

#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace brisolt {

void MainWindow::showCentred()
{
    // The stored size and the centring are of the outer window. A window manager that says
    // beforehand what frame it will draw lets the window be first seen at its size and place,
    // with the resize rules already run on that size.
    assumedFrame_ = frameExtentsBeforeShowing(*this);
    placeCentred(assumedFrame_.value_or(QMargins()));
    show();
    if (assumedFrame_)
        return;
    // Only once shown does a Wayland window know whether Qt draws its frame or the compositor.
    assumedFrame_ = frameDrawnByCompositor(*windowHandle());
    if (assumedFrame_)
        placeCentred(*assumedFrame_);
    else
        placeForFrameDrawn();
}

void MainWindow::placeForFrameDrawn()
{
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    placedForFrameDrawn_ = true;
    placeCentred(frame);
}

void MainWindow::placeCentred(const QMargins& frame)
{
    const QRect desktop = screen()->geometry();
    const QPoint outerTopLeft(desktop.left() + std::max(0, (desktop.width() - initialSize.width()) / 2),
                              desktop.top() + std::max(0, (desktop.height() - initialSize.height()) / 2));
    setGeometry(QRect(outerTopLeft + QPoint(frame.left(), frame.top()), initialSize.shrunkBy(frame)));
}

void MainWindow::placePages()
{
    // The rules put the views against the groups and the colour tab's group on the status bar
    // for pages 16 pixels narrower and 62 lower than the outer window. The control holding them
    // sits at the top of the client area, across its middle, and never outside it.
    const QSize control = pages->sizeForPages(outerSize() - QSize(16, 62)).boundedTo(size());
    pages->setGeometry((width() - control.width()) / 2, 0, control.width(), control.height());
}

QSize MainWindow::outerSize()
{
    // Until the window manager has framed the window, Qt knows no frame: the one asked for
    // stands in, as a thin one does for a Wayland compositor's frame, which Qt never knows.
    // Without a window manager there is none, and the window is its client area.
    const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    frameKnownToQt_ = frameKnownToQt_ || !known.isNull();
    return size().grownBy(frameKnownToQt_ ? known : assumedFrame_.value_or(QMargins()));
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // A window manager that could not say its frame beforehand draws it around the window
    // once shown: the window then takes its outer size and place, once.
    if (!assumedFrame_ && !placedForFrameDrawn_ && isVisible())
        placeForFrameDrawn();
}

}  // namespace brisolt
