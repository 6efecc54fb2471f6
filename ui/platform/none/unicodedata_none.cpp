// SPDX-License-Identifier: MIT
// A system without ICU (Windows): the table the build makes of Debian's Unicode
// data, which a test holds against ICU for every code point.
#include "platform/unicodedata.h"

#include "defaultignorable.h"

namespace kivra {

bool isDefaultIgnorable(char32_t c)
{
    return inDefaultIgnorableTable(c);
}

} // namespace kivra
