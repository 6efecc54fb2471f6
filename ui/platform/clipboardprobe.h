// SPDX-License-Identifier: MIT
// Whether the program that holds the clipboard answers at all. Qt waits for a
// clipboard's owner for seconds at a time, more than once for one paste (15 s in
// all, seen on X11 with an owner that never answers), with the window frozen; this
// asks once, on a connection of its own, and waits no longer than it is told.
#pragma once

#include <QClipboard>

namespace kivra {

inline constexpr int kClipboardAnswerMs = 1000;

// True where the clipboard's owner answered within the time, holds nothing, is this
// program, or where that cannot be known (anything but X11).
[[nodiscard]] bool clipboardAnswers(QClipboard::Mode mode, int withinMs = kClipboardAnswerMs);

} // namespace kivra
