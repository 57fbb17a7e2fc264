#pragma once
#include <QMargins>

#include <chrono>
#include <optional>

class QWidget;

namespace brisolt {

// The frame, title bar included, that the window manager will put around a top-level window,
// asked for before the window is first mapped so that the window can take its outer size and
// place from its first showing. Nothing when the window system is not X11, when no window
// manager runs that answers such a request, or when it gives no answer within the limit.
// Creates the window's native window, unmapped.
std::optional<QMargins> frameExtentsBeforeShowing(QWidget& window,
                                                  std::chrono::milliseconds limit = std::chrono::milliseconds(1000));

}  // namespace brisolt
