// SPDX-License-Identifier: MIT
// The font engine the windows are laid out with, chosen before the application starts.
#pragma once

namespace kivra {

// Where Qt offers more than one way to draw text on the system, the one the windows'
// places were measured with; elsewhere nothing.
void chooseFontEngine();

} // namespace kivra
