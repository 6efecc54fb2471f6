// SPDX-License-Identifier: MIT
// A window that the user cannot move. Qt has no such setting, so each platform
// gets its own way; Wayland does not let a client pin its window at all.
#pragma once

#include <QByteArray>
#include <QSize>

class QWidget;

namespace kivra {

// Gives the window the size it keeps. On Wayland a compositor's maximise ends a
// program whose window cannot take the size it is given (weston closes the
// connection), so where Qt draws the title bar (and its maximise button) the window
// takes any size above it and keeps its content where it is; the anchor
// (windowanchor.h) makes it normal again. Where the compositor draws the frame, the
// size is fixed once the window is first drawn.
void keepSize(QWidget& window, QSize size);

// On X11 tells the window manager, before the window is first mapped, that the
// window may be closed but not moved, resized, minimised or maximised.
void pinWindow(QWidget& window);

// On X11 undoes a window manager's shade of the window (rolled up to its title bar,
// which a double click on the title does under fluxbox), at once and once: a window
// manager that shades it again right away keeps it so.
void keepUnshaded(QWidget& window);

// On X11 asks the window manager to move the window to the workspace on show, where
// it is on another one (Linux only: a second start brings the window there, and then
// to the front; most window managers otherwise leave it where it was, unmapped).
void bringToCurrentDesktop(QWidget& window);

// Whether a mouse button is down anywhere on the screen, as the X server has it: while
// a window manager drags a window the pointer is its own, and Qt sees no button.
// False where that cannot be known.
[[nodiscard]] bool pointerButtonHeld();

// On Windows: whether a native message is the system menu's move command.
[[nodiscard]] bool isMoveCommand(const QByteArray& eventType, void* message);

} // namespace kivra
