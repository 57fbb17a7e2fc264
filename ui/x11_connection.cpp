/*
 * Each question to the X server is sent over Qt's connection and waited for, so everything here
 * but connection() blocks for at least one round trip. Window properties are read through
 * cardinals() and names become atoms through atom(); windowManagerSupports() builds on both.
 * Nothing is cached, and xcb's error details are dropped, so a failed request shows only as an
 * empty optional, a NONE value or false.
 */
#include "ui/x11_connection.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstring>

namespace brisolt::x11 {
namespace {

// The window a running window manager names as its own, checked from both ends so that a
// property left behind by a window manager that has gone is not taken for a running one.
std::optional<xcb_window_t> windowManagerCheckWindow(xcb_connection_t* connection, xcb_window_t root)
{
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const auto fromRoot = cardinals(connection, root, check, XCB_ATOM_WINDOW);
    if (!fromRoot || fromRoot->empty())
        return std::nullopt;
    // A stale id fails here: a destroyed window gives no reply, and an unrelated window that
    // reused the id does not name itself.
    const auto fromItself = cardinals(connection, (*fromRoot)[0], check, XCB_ATOM_WINDOW);
    if (!fromItself || fromItself->empty() || (*fromItself)[0] != (*fromRoot)[0])
        return std::nullopt;
    return (*fromRoot)[0];
}

}  // namespace

xcb_connection_t* connection()
{
    auto* application = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return application ? application->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    // The 0 has the server create an unknown name, so NONE means the request failed.
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::optional<std::vector<std::uint32_t>> cardinals(xcb_connection_t* connection, xcb_window_t window,
                                                    xcb_atom_t property, xcb_atom_t type)
{
    // Enough for any list of supported hints.
    constexpr std::uint32_t maximumItems = 4096;
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, maximumItems), nullptr));
    // A missing property replies with type NONE. One that exists but is empty passes, so callers
    // must check the size before indexing.
    if (!reply || reply->type != type || reply->format != 32)
        return std::nullopt;
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 16 bytes make 4 items. They are copied because the reply is freed on
    // return.
    return std::vector<std::uint32_t>(items, items + xcb_get_property_value_length(reply.get()) / 4);
}

xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window)
{
    const auto reply = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

bool windowManagerSupports(xcb_connection_t* connection, xcb_window_t root, const char* hint)
{
    if (!windowManagerCheckWindow(connection, root))
        return false;
    const auto supported = cardinals(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return supported && std::ranges::find(*supported, atom(connection, hint)) != supported->end();
}

bool keyIsDown(xcb_connection_t* connection, xcb_keycode_t key)
{
    const auto reply = owned(xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr));
    // The keymap holds one bit per keycode in 32 bytes: key 38 is bit 6 of byte 4.
    return reply && (reply->keys[key / 8] & (1u << (key % 8))) != 0;
}

}  // namespace brisolt::x11
