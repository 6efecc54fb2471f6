// SPDX-License-Identifier: MIT
// Keeping the tools window where it opened, on Windows: the system menu's Move is
// refused (the fixed border already refuses a drag of its edges).
#include "platform/pinnedwindow.h"

#include <windows.h>

namespace kivra {

void pinWindow(QWidget&) { }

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
