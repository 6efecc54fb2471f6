// SPDX-License-Identifier: MIT
// Takes CLIPBOARD and PRIMARY on the X server and answers each request for them with
// TEXT after MS milliseconds, as a busy program does; with "never" it never reads a
// request, as a program that hangs while it holds the clipboard. Says "ready" once it
// holds both; runs until it is ended.
//   clipboard-owner MS|never TEXT
#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

xcb_atom_t atomNamed(xcb_connection_t* x, const char* name)
{
    xcb_intern_atom_reply_t* reply
        = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: clipboard-owner MS|never TEXT\n");
        return 2;
    }
    const bool answers = std::strcmp(argv[1], "never") != 0;
    const long answerMs = answers ? std::strtol(argv[1], nullptr, 10) : 0;
    const std::string text = argv[2];
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "clipboard-owner: no X server\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const xcb_window_t window = xcb_generate_id(x);
    xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      screen->root_visual, 0, nullptr);
    const xcb_atom_t clipboard = atomNamed(x, "CLIPBOARD"), targets = atomNamed(x, "TARGETS"),
                     utf8 = atomNamed(x, "UTF8_STRING");
    if (clipboard == XCB_ATOM_NONE || targets == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return 1;
    for (const xcb_atom_t selection : {clipboard, xcb_atom_t{XCB_ATOM_PRIMARY}}) {
        xcb_set_selection_owner(x, window, selection, XCB_CURRENT_TIME);
        xcb_get_selection_owner_reply_t* owner
            = xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selection), nullptr);
        if (!owner || owner->owner != window)
            return 1;
        std::free(owner);
    }
    std::printf("ready\n");
    std::fflush(stdout);
    if (!answers)
        for (;;)
            pause(); // never reads a request
    while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
        if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
            const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
            std::this_thread::sleep_for(std::chrono::milliseconds(answerMs));
            // An old requestor names no property: the target is then the property.
            xcb_atom_t property = request->property == XCB_ATOM_NONE ? request->target : request->property;
            if (request->target == targets) {
                const std::array<xcb_atom_t, 3> offered{targets, utf8, XCB_ATOM_STRING};
                xcb_change_property(x, XCB_PROP_MODE_REPLACE, request->requestor, property, XCB_ATOM_ATOM, 32,
                                    offered.size(), offered.data());
            } else if (request->target == utf8 || request->target == XCB_ATOM_STRING) {
                xcb_change_property(x, XCB_PROP_MODE_REPLACE, request->requestor, property, request->target, 8,
                                    static_cast<std::uint32_t>(text.size()), text.data());
            } else {
                property = XCB_ATOM_NONE; // a format it does not hold
            }
            xcb_selection_notify_event_t notify{};
            notify.response_type = XCB_SELECTION_NOTIFY;
            notify.time = request->time;
            notify.requestor = request->requestor;
            notify.selection = request->selection;
            notify.target = request->target;
            notify.property = property;
            xcb_send_event(x, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
            xcb_flush(x);
        }
        std::free(event);
    }
    return 1; // the server went
}
