#pragma once
#include <QMargins>

#include <chrono>
#include <optional>

class QWidget;
class QWindow;

namespace brisolt {

// The frame, title bar included, that the window manager will put around a top-level window,
// asked for before the window is first mapped so that the window can take its outer size and
// place from its first showing. Nothing when the window system is not X11, when no window
// manager runs that answers such a request, or when it gives no answer within the limit.
// Creates the window's native window, unmapped.
std::optional<QMargins> frameExtentsBeforeShowing(QWidget& window,
                                                  std::chrono::milliseconds limit = std::chrono::milliseconds(1000));

// The frame a Wayland compositor draws around a shown window whose frame Qt does not draw (the
// compositor decorates it, as sway and KDE do). The compositor never says how large it is: a thin
// frame stands in, so that the window lays its client area out as under a plain window manager.
// Nothing when the window system is not Wayland or Qt draws the frame.
std::optional<QMargins> frameDrawnByCompositor(const QWindow& window);

}  // namespace brisolt
