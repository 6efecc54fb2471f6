// SPDX-License-Identifier: MIT
// The one place where the windows' own widgets get what screen readers see of them.
#pragma once

namespace kivra {

// Installs the interfaces of the list boxes, the link and the one-line boxes, once
// per program; a window calls it before its first widget is made.
void installAccessibleInterfaces();

} // namespace kivra
