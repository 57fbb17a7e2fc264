/*
 * Drives an X server for the desktop tests in two roles, each on an xcb connection of its own: a
 * source of faked key and pointer input, and a clipboard manager that copies what a program has on
 * the clipboard when asked to save it. Input calls end in one checked request, so a refusal by the
 * server becomes an exception at the call. The clipboard role claims its selection first and then
 * starts a thread that reads the connection's events, fetches the formats one after another and
 * hands the result to the test's thread under a mutex.
 */
#include "tests/desktop/x11_test_client.h"

#include "ui/x11_connection.h"

#include <xcb/xtest.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace brisolt::testing {
namespace {

xcb_connection_t* connect()
{
    // xcb_connect returns an object even when it fails, so the error is asked for instead of
    // testing for null. A null name means the display in DISPLAY.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        throw std::runtime_error("no X server at DISPLAY");
    return connection;
}

xcb_window_t rootOf(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The next event, waiting for one at most until the deadline.
x11::ReplyPointer<xcb_generic_event_t> nextEvent(xcb_connection_t* connection,
                                                std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        // xcb's own queue comes before the wait: an event read in along with some reply no longer
        // makes the descriptor readable. An event already there is returned even past the
        // deadline.
        if (auto* event = xcb_poll_for_event(connection))
            return x11::owned(event);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return x11::owned<xcb_generic_event_t>(nullptr);
        pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
        // The result is ignored, since data, timeout and signal all lead back to the queue. With
        // 5000 ms left the wait still ends after 50 and looks again.
        poll(&descriptor, 1, static_cast<int>(std::min<long>(left.count(), 50)));
    }
}

}  // namespace

X11Keyboard::X11Keyboard() : connection_(connect()) {}

X11Keyboard::~X11Keyboard()
{
    xcb_disconnect(connection_);
}

void X11Keyboard::press(std::uint32_t keysym)
{
    fake(XCB_KEY_PRESS, keycodeOf(keysym));
}

void X11Keyboard::release(std::uint32_t keysym)
{
    fake(XCB_KEY_RELEASE, keycodeOf(keysym));
}

// The event goes straight to the window, past the server's keyboard state, so a key held by press
// stays held and goes on repeating.
void X11Keyboard::sendLoneRelease(std::uint32_t keysym, xcb_window_t window)
{
    xcb_key_release_event_t event{};
    event.response_type = XCB_KEY_RELEASE;
    event.detail = keycodeOf(keysym);
    event.time = XCB_CURRENT_TIME;
    event.root = rootOf(connection_);
    event.event = window;
    event.same_screen = 1;
    const auto checked = xcb_send_event_checked(connection_, 0, window, XCB_EVENT_MASK_KEY_RELEASE,
                                                reinterpret_cast<const char*>(&event));
    if (auto* error = xcb_request_check(connection_, checked)) {
        std::free(error);
        throw std::runtime_error("the X server refused to send a key release");
    }
}

void X11Keyboard::movePointer(int x, int y)
{
    // Detail 0 makes the position absolute on the root window. The protocol carries 16-bit
    // coordinates, so both must lie within -32768 to 32767.
    fake(XCB_MOTION_NOTIFY, 0, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

void X11Keyboard::pressButton(std::uint8_t button)
{
    fake(XCB_BUTTON_PRESS, button);
}

void X11Keyboard::releaseButton(std::uint8_t button)
{
    fake(XCB_BUTTON_RELEASE, button);
}

void X11Keyboard::fake(std::uint8_t type, std::uint8_t detail, std::int16_t x, std::int16_t y)
{
    // The check below waits until the server has handled the request, which keeps successive
    // events in order; the window under test may still have to read them.
    const auto checked = xcb_test_fake_input_checked(connection_, type, detail, XCB_CURRENT_TIME, rootOf(connection_), x, y, 0);
    if (auto* error = xcb_request_check(connection_, checked)) {
        std::free(error);
        throw std::runtime_error("the X server refused a test event");
    }
}

// Finds the lowest keycode with the keysym in any of its columns. The column is not reported, so a
// keysym that needs Shift gets its key alone and the caller must hold Shift.
std::uint8_t X11Keyboard::keycodeOf(std::uint32_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const auto mapping = x11::owned(xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, static_cast<std::uint8_t>(count)), nullptr));
    if (!mapping)
        throw std::runtime_error("no keyboard mapping");
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKeycode = mapping->keysyms_per_keycode;
    for (int i = 0; i < count * perKeycode; ++i) {
        // The table is flat, one row per keycode: with 7 keysyms a row and a lowest keycode of 8,
        // index 380 is in row 54, keycode 62.
        if (keysyms[i] == keysym)
            return static_cast<std::uint8_t>(setup->min_keycode + i / perKeycode);
    }
    throw std::runtime_error("no key gives the keysym");
}

// window_ is generated from connection_, so connection_ must be declared before it in the class.
ClipboardManager::ClipboardManager() : connection_(connect()), window_(xcb_generate_id(connection_))
{
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, rootOf(connection_), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t manager = x11::atom(connection_, "CLIPBOARD_MANAGER");
    xcb_set_selection_owner(connection_, window_, manager, XCB_CURRENT_TIME);
    // Claiming a selection has no reply, so the owner is read back to learn whether the claim
    // held.
    const auto owner = x11::owned(xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, manager), nullptr));
    if (!owner || owner->owner != window_)
        throw std::runtime_error("another clipboard manager runs");
    // Started last: a throw above leaves no running thread behind, and the thread finds the window
    // and selection ready.
    server_ = std::thread([this] { serve(); });
}

ClipboardManager::~ClipboardManager()
{
    stopping_ = true;
    // The join must precede the disconnect, as the thread uses the connection. An idle thread sees
    // the flag within about 50 ms; a save under way is finished first.
    server_.join();
    xcb_disconnect(connection_);
}

std::map<std::string, std::string> ClipboardManager::savedWithin(std::chrono::milliseconds limit)
{
    std::unique_lock lock(mutex_);
    // The predicate covers a save that ended before this call. On a timeout the map returned is
    // still empty.
    savedChanged_.wait_for(lock, limit, [this] { return haveSaved_; });
    return saved_;
}

void ClipboardManager::serve()
{
    while (!stopping_) {
        const auto event = nextEvent(connection_, std::chrono::steady_clock::now() + std::chrono::milliseconds(50));
        if (event && (event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
            const auto& request = *reinterpret_cast<const xcb_selection_request_event_t*>(event.get());
            if (request.target == x11::atom(connection_, "SAVE_TARGETS"))
                save(request);
        }
    }
}

void ClipboardManager::save(const xcb_selection_request_event_t& request)
{
    std::map<std::string, std::string> formats;
    const std::string targets = convert(x11::atom(connection_, "TARGETS"));
    // The reply is an array of 4-byte atoms: 20 bytes give 5. They are copied out because the
    // string's bytes need not be aligned for atoms.
    std::vector<xcb_atom_t> atoms(targets.size() / sizeof(xcb_atom_t));
    std::memcpy(atoms.data(), targets.data(), atoms.size() * sizeof(xcb_atom_t));
    for (const xcb_atom_t target : atoms) {
        const std::string name = nameOf(target);
        // These four describe or steer the transfer and hold no content. A format that cannot be
        // fetched stays in the map with an empty value.
        if (name != "TARGETS" && name != "MULTIPLE" && name != "TIMESTAMP" && name != "SAVE_TARGETS")
            formats[name] = convert(target);
    }

    // Answered only after every format is fetched: the requestor may exit once it hears back, and
    // its clipboard data would go with it.
    xcb_selection_notify_event_t answer{};
    answer.response_type = XCB_SELECTION_NOTIFY;
    answer.time = request.time;
    answer.requestor = request.requestor;
    answer.selection = request.selection;
    answer.target = request.target;
    answer.property = request.property;
    xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&answer));
    xcb_flush(connection_);

    // Taken after the slow conversions, so a waiting test is not blocked on the mutex past its
    // limit.
    std::lock_guard lock(mutex_);
    saved_ = std::move(formats);
    haveSaved_ = true;
    savedChanged_.notify_all();
}

// Has the clipboard's owner write the value into a property of window_, then reads it. An empty
// string can mean a timeout, a refusal or an empty value.
std::string ClipboardManager::convert(xcb_atom_t target)
{
    const xcb_atom_t property = x11::atom(connection_, "BRISOLT_TEST_SAVED");
    xcb_convert_selection(connection_, window_, x11::atom(connection_, "CLIPBOARD"), target, property, XCB_CURRENT_TIME);
    xcb_flush(connection_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        const auto event = nextEvent(connection_, deadline);
        if (!event)
            return {};
        // The top bit marks events sent by another client, as an owner's answer is: 31 arrives as
        // 159, and the mask restores it.
        if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
            continue;
        const auto& notify = *reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
        if (notify.property == XCB_ATOM_NONE)
            return {};
        // The 1 deletes the property once it is read whole, leaving it free for the next format.
        // The length counts 4-byte units, so up to 64 MiB is read.
        const auto value = x11::owned(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 1, window_, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 24), nullptr));
        if (!value)
            return {};
        return std::string(static_cast<const char*>(xcb_get_property_value(value.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(value.get())));
    }
}

std::string ClipboardManager::nameOf(xcb_atom_t atom)
{
    const auto reply = x11::owned(xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, atom), nullptr));
    if (!reply)
        return {};
    // The name in the reply has no terminating zero, so its length must be passed.
    return std::string(xcb_get_atom_name_name(reply.get()), static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
}

}  // namespace brisolt::testing
