// SPDX-License-Identifier: MIT
// Parsing and counting one ticket line, and Auto Check's walk down a block of
// them, against the least work a check can do.
#include "linecheck.h"
#include "lines.h"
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
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& line = lines[i++ % kTickets];
        const int count = kivra::CountMatches(kivra::ParseTicketLine(line), kWinning);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseAndCount);

using SmallTickets = std::vector<std::array<std::uint8_t, kivra::kNumbersPerTicket>>;

SmallTickets smallTickets()
{
    SmallTickets tickets;
    for (const auto& line : randomTicketLines(kTickets, 1)) {
        const auto texts = kivra::ParseTicketLine(line);
        std::array<std::uint8_t, kivra::kNumbersPerTicket> numbers{};
        for (std::size_t k = 0; k < numbers.size(); ++k)
            numbers[k] = static_cast<std::uint8_t>(std::stoi(texts[k]));
        tickets.push_back(numbers);
    }
    return tickets;
}

[[gnu::always_inline]] inline void compareAsBitSets(benchmark::State& state, const SmallTickets& tickets)
{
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

// The same tickets already split into small integers, compared as sets of bits,
// built for every x86-64 (the bit count is then a call into libgcc).
void BM_Baseline_SetCompare(benchmark::State& state)
{
    compareAsBitSets(state, smallTickets());
}
BENCHMARK(BM_Baseline_SetCompare);

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("popcnt"))) void compareWithPopcnt(benchmark::State& state, const SmallTickets& tickets)
{
    compareAsBitSets(state, tickets);
}

// The same with the processor's own bit count: a stricter floor, shown beside.
void BM_Baseline_SetComparePopcnt(benchmark::State& state)
{
    if (!__builtin_cpu_supports("popcnt")) {
        state.SkipWithError("no POPCNT on this processor");
        return;
    }
    compareWithPopcnt(state, smallTickets());
}
BENCHMARK(BM_Baseline_SetComparePopcnt);
#endif

// Auto Check's own walk, in the core, on one path: every line of a list checked
// from the first on.
void autoCheckWalk(benchmark::State& state, kivra::WalkPath path)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    const kivra::Lines tickets = asLines(randomTicketLines(count, static_cast<unsigned>(count)));
    const kivra::WinningNumbers winning(kWinning);
    kivra::ForceWalkPath(path);
    for (auto _ : state) {
        const auto done = kivra::CheckLines(tickets, 0, count, winning);
        benchmark::DoNotOptimize(done.results.text().data());
    }
    kivra::ForceWalkPath(std::nullopt);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<Comparison> comparisons{
        {"BM_ParseAndCount", "BM_Baseline_SetCompare", false, "parse and count one ticket line (the readable count)",
         "six integers compared as bit sets"}};
    const auto paths = kivra::WalkPathsHere();
    for (const kivra::WalkPath path : paths) {
        const std::string name = "BM_AutoCheckWalk/" + std::string(kivra::WalkPathName(path));
        benchmark::RegisterBenchmark(name.c_str(), autoCheckWalk, path)
            ->Arg(10'000)
            ->Arg(1'000'000)
            ->Unit(benchmark::kMillisecond);
        for (const char* size : {"10000", "1000000"}) {
            const std::string tickets = std::string(size) == "10000" ? "10,000" : "1,000,000";
            const std::string label = "Auto Check per ticket, the core's walk, " + std::string(kivra::WalkPathName(path))
                + ", " + tickets + " tickets";
            comparisons.push_back({name + "/" + size, "BM_Baseline_SetCompare", true, label,
                                   "six integers compared as bit sets", 3});
            if (path == paths.back())
                comparisons.push_back({name + "/" + size, "BM_Baseline_SetComparePopcnt", true, label,
                                       "the same bit sets counted with POPCNT", 3});
        }
    }
    return runWithRatios(argc, argv, comparisons, {}, Repetitions{.count = 21, .minSeconds = 0.1});
}
