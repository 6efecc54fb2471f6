// SPDX-License-Identifier: MIT
// The one place where the windows' own widgets get what screen readers see of them.
#pragma once

class QLineEdit;
class QWidget;

namespace kivra {

// The widget is there for the eye or for the code alone: a screen reader is told it
// is not shown, and it offers no action. Call before its interface is first asked for.
void keepFromScreenReaders(QWidget& widget);

// The box tells a screen reader of its focus alone when it gains or loses it. A line
// edit selects its text on Tab in and drops the selection on leaving, and Qt tells
// each as a selection change besides the focus: Orca then says the value and
// "selected" before the box it announces, and "Text unselected." after leaving.
void tellFocusAlone(QLineEdit& box);

// Installs the interfaces of the list boxes, the link and the one-line boxes, once
// per program; a window calls it before its first widget is made.
void installAccessibleInterfaces();

} // namespace kivra
