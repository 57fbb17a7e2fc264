#pragma once
// The few X11 requests the window makes itself, on the connection Qt opened, where Qt has no
// call of its own: what the window manager supports, its frame, the clipboard's hand-over, and
// whether a key is down.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace brisolt::x11 {

// xcb hands out replies that the caller frees with free().
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPointer<Reply> owned(Reply* reply)
{
    return ReplyPointer<Reply>(reply, &std::free);
}

// Qt's connection to the X server, or null when the window system is not X11.
xcb_connection_t* connection();
xcb_atom_t atom(xcb_connection_t* connection, const char* name);
// A property of 32-bit items of the given type; nothing when the window lacks it.
std::optional<std::vector<std::uint32_t>> cardinals(xcb_connection_t* connection, xcb_window_t window,
                                                    xcb_atom_t property, xcb_atom_t type);
xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window);
// True when a window manager that follows the desktop's window-manager hints runs and names the
// hint among those it supports.
bool windowManagerSupports(xcb_connection_t* connection, xcb_window_t root, const char* hint);
// True when the server has the key down now; false when it is up or the server does not answer.
bool keyIsDown(xcb_connection_t* connection, xcb_keycode_t key);

}  // namespace brisolt::x11
