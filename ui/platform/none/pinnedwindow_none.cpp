// SPDX-License-Identifier: MIT
// Where neither X11's library nor Windows is there to build with, nothing pins the
// window: the anchor (windowanchor.h) alone brings it back.
#include "platform/pinnedwindow.h"

namespace kivra {

void pinWindow(QWidget&) { }

void keepUnshaded(QWidget&) { }

void bringToCurrentDesktop(QWidget&) { }

bool pointerButtonHeld()
{
    return false;
}

bool isMoveCommand(const QByteArray&, void*)
{
    return false;
}

} // namespace kivra
