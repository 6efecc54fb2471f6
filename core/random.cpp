// SPDX-License-Identifier: MIT
// The random source of the programs: a fixed start, seeded from the clock on request.
#include "random.h"

#include <chrono>

namespace kivra {

double StdRandomSource::next()
{
    // The top 53 bits as a fraction: exact, and never 1 (the library's real
    // distributions may round up to 1 on some implementations).
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

void StdRandomSource::seedFromClock()
{
    // Nanosecond ticks, so two clicks a microsecond apart draw differently.
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::uint64_t>(ticks));
}

} // namespace kivra
