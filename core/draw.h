// SPDX-License-Identifier: MIT
// One pick of the number generator.
#pragma once

#include "random.h"

#include <array>
#include <string>

namespace kivra {

// The number a value r in [0, 1) draws: 1 to 49, each equally likely.
[[nodiscard]] int DrawNumber(double r);

// Draws six numbers, all again whenever two are equal, then sorts them and
// drops their leading zeros: six different numbers from 1 to 49, ascending,
// written in plain decimal. Seeding is the caller's business.
[[nodiscard]] std::array<std::string, 6> DrawPick(RandomSource& random);

} // namespace kivra
