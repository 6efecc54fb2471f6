// SPDX-License-Identifier: MIT
// Takes CLIPBOARD and PRIMARY on the X server and never answers a request for them,
// as a program that hangs while it holds the clipboard. Says "ready" once it holds
// both; runs until it is ended.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

int main()
{
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "hung-clipboard: no X server\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const xcb_window_t window = xcb_generate_id(x);
    xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      screen->root_visual, 0, nullptr);
    const char name[] = "CLIPBOARD";
    xcb_intern_atom_reply_t* clipboard
        = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, sizeof name - 1, name), nullptr);
    if (!clipboard)
        return 1;
    for (const xcb_atom_t selection : {clipboard->atom, xcb_atom_t{XCB_ATOM_PRIMARY}}) {
        xcb_set_selection_owner(x, window, selection, XCB_CURRENT_TIME);
        xcb_get_selection_owner_reply_t* owner
            = xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selection), nullptr);
        if (!owner || owner->owner != window)
            return 1;
        std::free(owner);
    }
    std::free(clipboard);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;)
        pause(); // never reads a request
}
