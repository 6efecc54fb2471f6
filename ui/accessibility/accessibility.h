// SPDX-License-Identifier: MIT
// The one place where the windows' own widgets get what screen readers see of them.
#pragma once

class QWidget;

namespace kivra {

// The widget is there for the eye or for the code alone: a screen reader is told it
// is not shown, and it offers no action. Call before its interface is first asked for.
void keepFromScreenReaders(QWidget& widget);

// Installs the interfaces of the list boxes, the link and the one-line boxes, once
// per program; a window calls it before its first widget is made.
void installAccessibleInterfaces();

} // namespace kivra
