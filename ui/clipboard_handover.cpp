/*
 * Asks the running X11 clipboard manager to save the clipboard by converting its selection to
 * SAVE_TARGETS, then turns a local event loop until the answer reaches a throwaway window or the
 * limit passes. The native event filter only watches for that answer and lets Qt see each event
 * too, as Qt must serve the manager's own requests for data meanwhile.
 */
#include "ui/clipboard_handover.h"

#include "ui/x11_connection.h"

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>


namespace brisolt {
namespace {

// Ends the wait when the manager says it has taken the clipboard, or given up on it.
class ManagerAnswer : public QAbstractNativeEventFilter {
public:
    ManagerAnswer(xcb_window_t requestor, QEventLoop& wait) : requestor_(requestor), wait_(wait) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event that a client sent, as a selection's answer is, so it is
        // masked off before the type is compared.
        if ((event->response_type & 0x7f) == XCB_SELECTION_NOTIFY
            && reinterpret_cast<const xcb_selection_notify_event_t*>(event)->requestor == requestor_)
            wait_.quit();
        return false;
    }

private:
    xcb_window_t requestor_;
    QEventLoop& wait_;
};

bool managerRuns(xcb_connection_t* connection, xcb_atom_t manager)
{
    const auto owner = x11::owned(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, manager), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

}  // namespace

void handClipboardToManager(std::chrono::milliseconds limit)
{
    xcb_connection_t* connection = x11::connection();
    if (connection == nullptr || !QGuiApplication::clipboard()->ownsClipboard())
        return;
    const xcb_atom_t manager = x11::atom(connection, "CLIPBOARD_MANAGER");
    if (!managerRuns(connection, manager))
        return;

    // The manager answers on a window of ours; it asks Qt's clipboard for each format meanwhile.
    const xcb_window_t requestor = xcb_generate_id(connection);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, requestor, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    QEventLoop wait;
    ManagerAnswer answer(requestor, wait);
    qApp->installNativeEventFilter(&answer);
    xcb_convert_selection(connection, requestor, manager, x11::atom(connection, "SAVE_TARGETS"),
                          x11::atom(connection, "BRISOLT_SAVED_TARGETS"), XCB_CURRENT_TIME);
    // Requests may sit in xcb's buffer until flushed, and the loop would then wait for an answer
    // to a question not yet sent.
    xcb_flush(connection);
    // With the loop as its context, a timer still running when the answer comes is dropped along
    // with the loop.
    QTimer::singleShot(limit, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    qApp->removeNativeEventFilter(&answer);
    xcb_destroy_window(connection, requestor);
    xcb_flush(connection);
}

}  // namespace brisolt
