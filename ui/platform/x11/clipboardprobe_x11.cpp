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
    const xcb_atom_t selection = mode == QClipboard::Selection ? xcb_atom_t{XCB_ATOM_PRIMARY} : atomNamed(x, "CLIPBOARD");
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selection), nullptr), &std::free);
    if (!owner || owner->owner == XCB_NONE)
        return true; // nothing to read, and Qt knows it at once
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const xcb_window_t window = xcb_generate_id(x);
    xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      screen->root_visual, 0, nullptr);
    const xcb_atom_t property = atomNamed(x, "KIVRA_CLIPBOARD_PROBE");
    xcb_convert_selection(x, window, selection, atomNamed(x, "TARGETS"), property, XCB_CURRENT_TIME);
    xcb_flush(x);
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(withinMs);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const bool answered = (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
            std::free(event);
            if (answered)
                return true; // with the formats, or with none: either way it answered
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
