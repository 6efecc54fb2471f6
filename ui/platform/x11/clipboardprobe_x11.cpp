// SPDX-License-Identifier: MIT
// The clipboard's owner asked for its list of formats (TARGETS) on a connection of
// this program's own, so that Qt's connection, and its events, wait for nothing.
#include "platform/clipboardprobe.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include <poll.h>

namespace kivra {

namespace {

struct Connection {
    xcb_connection_t* x = nullptr;
    ~Connection()
    {
        if (x)
            xcb_disconnect(x);
    }
};

xcb_atom_t atomNamed(xcb_connection_t* x, const char* name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace

bool clipboardAnswers(QClipboard::Mode mode, int withinMs)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if ((mode == QClipboard::Clipboard && clipboard->ownsClipboard())
        || (mode == QClipboard::Selection && clipboard->ownsSelection()))
        return true; // Qt answers from what it holds
    Connection connection;
    connection.x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection.x))
        return true; // Qt's own read will say
    xcb_connection_t* const x = connection.x;
    const xcb_atom_t selection
        = mode == QClipboard::Selection ? xcb_atom_t{XCB_ATOM_PRIMARY} : atomNamed(x, "CLIPBOARD");
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selection), nullptr), &std::free);
    if (!owner || owner->owner == XCB_NONE)
        return true; // nothing to read, and Qt knows it at once
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const xcb_window_t window = xcb_generate_id(x);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      screen->root_visual, XCB_CW_EVENT_MASK, &events);
    const xcb_atom_t property = atomNamed(x, "KIVRA_CLIPBOARD_PROBE");
    // The request carries the server's time, which the owner gives back with its
    // answer: a window of an earlier probe, whose owner answers only now, may have had
    // this window's number, and that late answer must not pass for this one. An empty
    // append to the window's own property tells the time.
    xcb_change_property(x, XCB_PROP_MODE_APPEND, window, property, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(x);
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(withinMs);
    std::optional<xcb_timestamp_t> asked; // when the formats were asked for
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> held(event, &std::free);
            const auto type = event->response_type & 0x7f;
            if (type == XCB_PROPERTY_NOTIFY && !asked) {
                asked = reinterpret_cast<const xcb_property_notify_event_t*>(event)->time;
                xcb_convert_selection(x, window, selection, atomNamed(x, "TARGETS"), property, *asked);
                xcb_flush(x);
            } else if (type == XCB_SELECTION_NOTIFY && asked) {
                const auto* answer = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
                // An owner that gives no time back is taken at its word.
                if (answer->requestor == window && answer->selection == selection
                    && (answer->time == *asked || answer->time == XCB_CURRENT_TIME))
                    return true; // with the formats, or with none: either way it answered
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(x))
            return false;
        pollfd wait{xcb_get_file_descriptor(x), POLLIN, 0};
        if (::poll(&wait, 1, static_cast<int>(left)) < 0 && errno != EINTR)
            return false;
    }
}

} // namespace kivra
