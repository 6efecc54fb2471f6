// SPDX-License-Identifier: MIT
// Keeping the tools window where it opened, on Windows: a fixed single border with
// no resize border, and a system menu without Move and Size. The system menu's Move
// is refused as well, should anything send it.
#include "platform/pinnedwindow.h"

#include <QEvent>
#include <QWidget>

#include <windows.h>

namespace kivra {

namespace {

// The system menu is the window's own once it has a handle, when it is first shown.
class SystemMenuTrim final : public QObject {
public:
    explicit SystemMenuTrim(QWidget& window)
        : QObject(&window)
        , window_(window)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window_.winId()), FALSE)) {
                DeleteMenu(menu, SC_MOVE, MF_BYCOMMAND);
                DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
            }
            window_.removeEventFilter(this);
        }
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

void pinWindow(QWidget& window)
{
    // Without it Qt gives every top-level window a resize border (WS_THICKFRAME), which
    // the system menu's Size and a drag of the edges would use.
    window.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    new SystemMenuTrim(window);
}

void keepUnshaded(QWidget&) { } // Windows rolls no window up

bool pointerButtonHeld()
{
    return false; // a window the user cannot move is never dragged
}

bool isMoveCommand(const QByteArray& eventType, void* message)
{
    if (eventType != "windows_generic_MSG")
        return false;
    const MSG* msg = static_cast<const MSG*>(message);
    return msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == SC_MOVE;
}

} // namespace kivra
