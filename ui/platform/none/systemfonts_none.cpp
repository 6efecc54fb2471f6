// SPDX-License-Identifier: MIT
// A system without fontconfig: the look-alikes come installed with the program, and
// Qt reads the font configuration itself.
#include "platform/systemfonts.h"

namespace kivra {

QString loadBundledFamily(const char*)
{
    return {};
}

std::thread startReadingFontConfiguration()
{
    return {};
}

} // namespace kivra
