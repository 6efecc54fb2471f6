// SPDX-License-Identifier: MIT
// Keeping the tools window where it opened, on X11: the window manager's hints, and
// the pointer's buttons as the X server has them.
#include "platform/pinnedwindow.h"

#include "platform/undobudget.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace kivra {

namespace {

xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr; // offscreen or Wayland
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// Watches the window's _NET_WM_STATE, which the window manager rewrites when it shades
// the window, and asks it to unshade as the window manager's own protocol says.
class ShadeUndoer final : public QObject, public QAbstractNativeEventFilter {
public:
    ShadeUndoer(QWidget& window, xcb_connection_t* connection)
        : QObject(&window)
        , window_(&window)
        , connection_(connection)
        , state_(atomNamed(connection, "_NET_WM_STATE"))
        , shaded_(atomNamed(connection, "_NET_WM_STATE_SHADED"))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ShadeUndoer() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t" || !window_)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (changed->atom == state_ && changed->window == static_cast<xcb_window_t>(window_->winId()) && isShaded())
            QTimer::singleShot(0, this, [this] { unshade(); });
        return false;
    }

private:
    [[nodiscard]] bool isShaded() const
    {
        const auto id = static_cast<xcb_window_t>(window_->winId());
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, id, state_, XCB_ATOM_ATOM, 0, 32), nullptr);
        if (!reply)
            return false;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / static_cast<int>(sizeof(xcb_atom_t));
        bool shaded = false;
        for (int i = 0; i < count; ++i)
            shaded |= atoms[i] == shaded_;
        std::free(reply);
        return shaded;
    }

    void unshade()
    {
        // A user's double click on the title whose second press goes on into a drag
        // (fluxbox rolls the window up on it) is always undone; a window manager that
        // keeps shading it on its own has its way.
        if (!window_ || !isShaded() || (!pointerButtonHeld() && !budget_.spend()))
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        xcb_client_message_event_t ask{};
        ask.response_type = XCB_CLIENT_MESSAGE;
        ask.format = 32;
        ask.window = static_cast<xcb_window_t>(window_->winId());
        ask.type = state_;
        ask.data.data32[0] = 0; // remove
        ask.data.data32[1] = shaded_;
        ask.data.data32[3] = 1; // asked by the program itself
        xcb_send_event(connection_, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&ask));
        xcb_flush(connection_);
    }

    QPointer<QWidget> window_;
    xcb_connection_t* connection_;
    xcb_atom_t state_, shaded_;
    UndoBudget budget_;
};

// A CARDINAL property's first value, if the window has it.
std::optional<std::uint32_t> cardinal(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    std::optional<std::uint32_t> value;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        value = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return value;
}

} // namespace

void bringToCurrentDesktop(QWidget& window)
{
    xcb_connection_t* const connection = x11Connection();
    if (!connection || !window.windowHandle())
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t desktop = atomNamed(connection, "_NET_WM_DESKTOP");
    const std::optional<std::uint32_t> current
        = cardinal(connection, screen->root, atomNamed(connection, "_NET_CURRENT_DESKTOP"));
    const std::optional<std::uint32_t> on = cardinal(connection, id, desktop);
    constexpr std::uint32_t kEveryDesktop = 0xFFFFFFFF;
    if (!current || !on || *on == *current || *on == kEveryDesktop)
        return; // no workspaces, or the window is on this one already
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = id;
    ask.type = desktop;
    ask.data.data32[0] = *current;
    ask.data.data32[1] = 1; // asked by the program itself
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ask));
    xcb_flush(connection);
}

void keepUnshaded(QWidget& window)
{
    if (xcb_connection_t* connection = x11Connection())
        new ShadeUndoer(window, connection);
}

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
    xcb_intern_atom_reply_t* atom
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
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
    const std::array<std::uint32_t, 5> hints
        = {HintsFunctions | HintsDecorations, FunctionClose, DecorationBorder | DecorationTitle | DecorationMenu, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom->atom, atom->atom, 32, hints.size(), hints.data());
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
    const bool held
        = pointer->mask
          & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 | XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5);
    std::free(pointer);
    return held;
}

bool isMoveCommand(const QByteArray&, void*)
{
    return false; // a Windows message
}

} // namespace kivra
