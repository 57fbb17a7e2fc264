#include "ui/window_frame.h"

#include "ui/x11_connection.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <thread>

namespace brisolt {
namespace {

// Left, right, top and bottom, as the window manager lists them.
std::optional<QMargins> frameExtentsOf(xcb_connection_t* connection, xcb_window_t window)
{
    const auto extents = x11::cardinals(connection, window, x11::atom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (!extents || extents->size() != 4)
        return std::nullopt;
    const auto side = [&](std::size_t i) { return static_cast<int>((*extents)[i]); };
    return QMargins(side(0), side(2), side(1), side(3));
}

// Openbox's default frame: a title bar of 20 pixels, sides of one and a handle of 5 at the foot.
constexpr QMargins thinFrame(1, 20, 1, 5);

}  // namespace

std::optional<QMargins> frameExtentsBeforeShowing(QWidget& window, std::chrono::milliseconds limit)
{
    xcb_connection_t* connection = x11::connection();
    if (connection == nullptr)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = x11::rootOf(connection, id);
    if (root == XCB_WINDOW_NONE || !x11::windowManagerSupports(connection, root, "_NET_REQUEST_FRAME_EXTENTS"))
        return std::nullopt;

    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = x11::atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);

    // The answer is a property the window manager sets on the window; it comes within
    // milliseconds, and each look is one round trip.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    do {
        if (const auto extents = frameExtentsOf(connection, id))
            return extents;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

std::optional<QMargins> frameDrawnByCompositor(const QWindow& window)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland") || !window.frameMargins().isNull())
        return std::nullopt;
    return thinFrame;
}

}  // namespace brisolt
