// SPDX-License-Identifier: MIT
// The system's ICU.
#include "platform/unicodedata.h"

#include <unicode/uchar.h>

namespace kivra {

bool isDefaultIgnorable(char32_t c)
{
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

} // namespace kivra
