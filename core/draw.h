// SPDX-License-Identifier: MIT
// The number generator: one pick, one run of the draw, and "Generate".
#pragma once

#include "random.h"
#include "ticket.h"

#include <array>
#include <functional>
#include <string>

namespace kivra {

// Six different numbers, ascending, in plain decimal.
using Pick = std::array<std::string, kNumbersPerTicket>;

// "Generate" runs the draw at least once and at most this many times.
inline constexpr int kMostDrawRuns = 5;

// The number a value r in [0, 1) draws: 1 to the highest number, each equally likely.
[[nodiscard]] int DrawNumber(double r);

// Draws the numbers, all again whenever two are equal, then sorts them and drops
// their leading zeros. Seeding is the caller's business.
[[nodiscard]] Pick DrawPick(RandomSource& random);

// One run of the draw generator: the source seeded from the clock, then a pick.
[[nodiscard]] Pick RunDraw(RandomSource& random);

// One click of "Generate": one value of the source, unseeded, decides how many runs
// of the draw generator follow (1 to kMostDrawRuns), and `run` makes each of them.
void Generate(RandomSource& random, const std::function<void()>& run);

} // namespace kivra
