// SPDX-License-Identifier: MIT
// Tickets for the benchmarks, the same for the same seed: random ones as "Add" writes
// them (different numbers from 1 to the highest, single spaces), and ones as players
// type them.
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

// This week's numbers in the benchmarks: a draw as most are, one of its numbers
// one-digit. On random tickets any draw wins as often (1.8 % of them); on typed ones
// a draw of small numbers wins far more often, which kSmallDraw times.
inline const kivra::NumberTexts kWinning = {"4", "13", "22", "30", "38", "47"};
// A draw of the six smallest numbers: 16 % of typed tickets win it.
inline const kivra::NumberTexts kSmallDraw = {"1", "2", "3", "4", "5", "6"};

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

// Tickets as players type them: six different numbers, three of them one-digit, in
// any order; 12 % of the fields left blank, and half the one-digit numbers written
// with a leading zero ("05").
inline std::vector<std::string> typedTicketLines(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<int> small(9), large(kivra::kHighestNumber - 9);
    std::iota(small.begin(), small.end(), 1);
    std::iota(large.begin(), large.end(), 10);
    std::bernoulli_distribution blank(0.12), leadingZero(0.5);
    std::vector<std::string> lines;
    lines.reserve(count);
    for (std::size_t t = 0; t < count; ++t) {
        std::shuffle(small.begin(), small.end(), random);
        std::shuffle(large.begin(), large.end(), random);
        std::array<int, kivra::kNumbersPerTicket> numbers{small[0], small[1], small[2], large[0], large[1], large[2]};
        std::shuffle(numbers.begin(), numbers.end(), random);
        kivra::NumberTexts texts;
        std::array<std::string_view, kivra::kNumbersPerTicket> views;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (!blank(random)) {
                texts[i] = std::to_string(numbers[i]);
                if (numbers[i] < 10 && leadingZero(random))
                    texts[i].insert(texts[i].begin(), '0');
            }
            views[i] = texts[i];
        }
        lines.push_back(kivra::JoinTicketLine(views));
    }
    return lines;
}
