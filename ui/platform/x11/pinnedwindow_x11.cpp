// SPDX-License-Identifier: MIT
// Keeping the tools window where it opened, on X11: the window manager's hints, and
// the pointer's buttons as the X server has them.
#include "platform/pinnedwindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace kivra {

void pinWindow(QWidget& window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return; // offscreen or Wayland: no X11 window to give hints to
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    // Qt writes its own hints, which always allow moving, when the native window is
    // created; ours replace them before the window is mapped, where they count.
    const auto id = static_cast<xcb_window_t>(window.winId());
    static constexpr char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    if (!atom)
        return;
    enum : std::uint32_t {
        HintsFunctions = 1u << 0,
        HintsDecorations = 1u << 1,
        FunctionClose = 1u << 5,
        DecorationBorder = 1u << 1,
        DecorationTitle = 1u << 3,
        DecorationMenu = 1u << 4,
    };
    const std::array<std::uint32_t, 5> hints = {HintsFunctions | HintsDecorations, FunctionClose,
                                                DecorationBorder | DecorationTitle | DecorationMenu,
                                                0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom->atom, atom->atom, 32,
                        hints.size(), hints.data());
    xcb_flush(connection);
    std::free(atom);
}

bool pointerButtonHeld()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_query_pointer_reply_t* pointer
        = xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
    if (!pointer)
        return false;
    const bool held = pointer->mask
                      & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 | XCB_BUTTON_MASK_4
                         | XCB_BUTTON_MASK_5);
    std::free(pointer);
    return held;
}

bool isMoveCommand(const QByteArray&, void*)
{
    return false; // a Windows message
}

} // namespace kivra
