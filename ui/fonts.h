// SPDX-License-Identifier: MIT
// The windows' fonts, each with a look-alike that the set-up installs, so the look
// does not depend on the machine.
#pragma once

#include <QFont>

namespace kivra {

// "MS Sans Serif" 8.25 points: every control's text unless it names another.
[[nodiscard]] QFont standardFont();
// "Arial Black" 24 points bold: the tools window's title.
[[nodiscard]] QFont titleFont();

} // namespace kivra
