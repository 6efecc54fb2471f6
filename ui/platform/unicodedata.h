// SPDX-License-Identifier: MIT
// What the number boxes' rule reads of Unicode's data beyond Qt's own: ICU's, which
// Qt links too, where the system has it (icu/); elsewhere a table of the same data
// made by the build (none/). One file each, chosen when building.
#pragma once

namespace kivra {

// Whether Unicode means the code point to be drawn as nothing (joiners, variation
// selectors, Hangul fillers and the like): its Default_Ignorable_Code_Point property.
[[nodiscard]] bool isDefaultIgnorable(char32_t c);

} // namespace kivra
