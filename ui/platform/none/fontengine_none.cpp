// SPDX-License-Identifier: MIT
// One font engine: fontconfig's, through FreeType.
#include "platform/fontengine.h"

namespace kivra {

void chooseFontEngine() { }

} // namespace kivra
