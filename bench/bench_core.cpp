// SPDX-License-Identifier: MIT
// Parsing and counting one ticket line, against the least work a check can do.
#include "ratioreporter.h"
#include "ticket.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kTickets = 4096;

// Tickets as "Add" writes them: six different numbers, single spaces.
std::vector<std::string> ticketLines()
{
    std::mt19937 random(1);
    std::vector<std::string> lines;
    std::vector<int> all(49);
    for (std::size_t t = 0; t < kTickets; ++t) {
        std::iota(all.begin(), all.end(), 1);
        std::shuffle(all.begin(), all.end(), random);
        std::array<std::string, 6> texts;
        for (std::size_t i = 0; i < 6; ++i)
            texts[i] = std::to_string(all[i]);
        lines.push_back(kivra::JoinTicketLine({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]}));
    }
    return lines;
}

void BM_ParseAndCount(benchmark::State& state)
{
    const auto lines = ticketLines();
    const kivra::NumberTexts winning = {"1", "2", "3", "4", "5", "6"};
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& line = lines[i++ % kTickets];
        const int count = kivra::CountMatches(kivra::ParseTicketLine(line), winning);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseAndCount);

// The same tickets already split into small integers, compared as sets of bits.
void BM_Baseline_SetCompare(benchmark::State& state)
{
    const auto lines = ticketLines();
    std::vector<std::array<std::uint8_t, 6>> tickets;
    for (const auto& line : lines) {
        const auto texts = kivra::ParseTicketLine(line);
        std::array<std::uint8_t, 6> numbers{};
        for (std::size_t k = 0; k < 6; ++k)
            numbers[k] = static_cast<std::uint8_t>(std::stoi(texts[k]));
        tickets.push_back(numbers);
    }
    const std::uint64_t winning = 0b1111110;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& ticket = tickets[i++ % kTickets];
        std::uint64_t mask = 0;
        for (const auto n : ticket)
            mask |= std::uint64_t{1} << n;
        const int count = std::popcount(mask & winning);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Baseline_SetCompare);

} // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv, {{"BM_ParseAndCount", "BM_Baseline_SetCompare"}});
}
