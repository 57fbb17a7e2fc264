#pragma once
// The outside world of a window on a real X server: a keyboard pressed as the server's test
// extension presses it (a held key auto-repeats, as a real one does), the pointer, and a
// clipboard manager. Each on a connection of its own, apart from Qt's.
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace brisolt::testing {

class X11Keyboard {
public:
    X11Keyboard();
    ~X11Keyboard();
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;

    void press(std::uint32_t keysym);
    void release(std::uint32_t keysym);
    // A release of the key sent straight to a window, alone: what a window sees of a held key's
    // repeat when the press that follows it has not yet been read.
    void sendLoneRelease(std::uint32_t keysym, xcb_window_t window);
    // Moves the pointer to a point of the screen, where a server without a window manager sends
    // the keys.
    void movePointer(int x, int y);
    // Presses and releases a pointer button where the pointer is (1 left, 2 middle, 3 right).
    void pressButton(std::uint8_t button);
    void releaseButton(std::uint8_t button);

private:
    void fake(std::uint8_t type, std::uint8_t detail, std::int16_t x = 0, std::int16_t y = 0);
    std::uint8_t keycodeOf(std::uint32_t keysym);
    xcb_connection_t* connection_;
};

constexpr std::uint32_t escapeKeysym = 0xff1b;
constexpr std::uint32_t controlKeysym = 0xffe3;
constexpr std::uint32_t shiftKeysym = 0xffe1;
constexpr std::uint32_t insertKeysym = 0xff63;

// Takes the clipboard's content when its owner asks it to, as the desktop's clipboard managers
// do: it asks the owner for its list of formats, then for each format, and answers the owner.
class ClipboardManager {
public:
    ClipboardManager();
    ~ClipboardManager();
    ClipboardManager(const ClipboardManager&) = delete;
    ClipboardManager& operator=(const ClipboardManager&) = delete;

    // The formats taken at the last hand-over, by name, waiting for one at most `limit`.
    std::map<std::string, std::string> savedWithin(std::chrono::milliseconds limit);

private:
    void serve();
    void save(const xcb_selection_request_event_t& request);
    // The owner's answer to one conversion into our window's property; empty when it gives none.
    std::string convert(xcb_atom_t target);
    std::string nameOf(xcb_atom_t atom);

    xcb_connection_t* connection_;
    xcb_window_t window_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable savedChanged_;
    std::map<std::string, std::string> saved_;
    bool haveSaved_ = false;
    std::thread server_;
};

}  // namespace brisolt::testing
