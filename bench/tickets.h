// SPDX-License-Identifier: MIT
// Tickets as "Add" writes them, for the benchmarks: six different numbers from
// 1 to 49, single spaces, the same for the same seed.
#pragma once

#include "ticket.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <vector>

inline std::vector<std::string> randomTicketLines(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<int> all(49);
    std::iota(all.begin(), all.end(), 1);
    std::vector<std::string> lines;
    lines.reserve(count);
    for (std::size_t t = 0; t < count; ++t) {
        std::shuffle(all.begin(), all.end(), random);
        std::array<std::string, 6> texts;
        for (std::size_t i = 0; i < 6; ++i)
            texts[i] = std::to_string(all[i]);
        lines.push_back(kivra::JoinTicketLine({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]}));
    }
    return lines;
}
