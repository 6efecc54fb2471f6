// SPDX-License-Identifier: MIT
// Parsing and counting one ticket line, against the least work a check can do.
#include "ratioreporter.h"
#include "ticket.h"
#include "tickets.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kTickets = 4096;

void BM_ParseAndCount(benchmark::State& state)
{
    const auto lines = randomTicketLines(kTickets, 1);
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
    const auto lines = randomTicketLines(kTickets, 1);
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
