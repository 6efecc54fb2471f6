// SPDX-License-Identifier: MIT
// Tickets as "Add" writes them, for the benchmarks: different numbers from 1 to
// the highest, single spaces, the same for the same seed.
#pragma once

#include "lines.h"
#include "ticket.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <vector>

// The same lines kept as a list keeps them.
inline kivra::Lines asLines(const std::vector<std::string>& lines)
{
    kivra::Lines kept;
    for (const auto& line : lines)
        kept.append(line);
    return kept;
}

// This week's numbers in the benchmarks.
inline const kivra::NumberTexts kWinning = {"1", "2", "3", "4", "5", "6"};

inline std::vector<std::string> randomTicketLines(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<int> all(kivra::kHighestNumber);
    std::iota(all.begin(), all.end(), 1);
    std::vector<std::string> lines;
    lines.reserve(count);
    for (std::size_t t = 0; t < count; ++t) {
        std::shuffle(all.begin(), all.end(), random);
        kivra::NumberTexts texts;
        std::array<std::string_view, kivra::kNumbersPerTicket> views;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            texts[i] = std::to_string(all[i]);
            views[i] = texts[i];
        }
        lines.push_back(kivra::JoinTicketLine(views));
    }
    return lines;
}
