// SPDX-License-Identifier: MIT
// Splitting and counting one ticket line against the readable count, and Auto
// Check's walk down a list against the least work a check can do on the same
// tickets: split beforehand and compared as sets of bits, or the lines' bytes read.
#include "linecheck.h"
#include "lines.h"
#include "ratioreporter.h"
#include "ticket.h"
#include "tickets.h"

#include <array>
#include <map>
#include <bit>
#include <cstdint>
#include <string>
#include <utility>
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

// What the walk falls back to for a line it does not read itself.
void BM_ReadableCount(benchmark::State& state)
{
    const auto lines = randomTicketLines(kTickets, 1);
    const kivra::WinningNumbers winning(kWinning);
    std::size_t i = 0;
    for (auto _ : state) {
        const int count = winning.count(lines[i++ % kTickets]);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadableCount);

// The tickets of each size, made once: the walk and its floors read the same ones.
struct Tickets {
    kivra::Lines lines;
    std::vector<std::array<std::uint8_t, kivra::kNumbersPerTicket>> numbers; // each already split
};

const Tickets& ticketsOf(std::size_t count)
{
    static std::map<std::size_t, Tickets> made;
    auto [at, added] = made.try_emplace(count);
    if (added) {
        const auto lines = randomTicketLines(count, static_cast<unsigned>(count));
        at->second.lines = asLines(lines);
        at->second.numbers.reserve(count);
        for (const auto& line : lines) {
            const auto texts = kivra::ParseTicketLine(line);
            std::array<std::uint8_t, kivra::kNumbersPerTicket> numbers{};
            for (std::size_t k = 0; k < numbers.size(); ++k)
                numbers[k] = static_cast<std::uint8_t>(std::stoi(texts[k]));
            at->second.numbers.push_back(numbers);
        }
    }
    return at->second;
}

[[gnu::always_inline]] inline void compareAsBitSets(benchmark::State& state)
{
    const auto& numbers = ticketsOf(static_cast<std::size_t>(state.range(0))).numbers;
    const std::uint64_t winning = 0b1111110;
    for (auto _ : state) {
        int winners = 0;
        for (const auto& ticket : numbers) {
            std::uint64_t mask = 0;
            for (const auto n : ticket)
                mask |= std::uint64_t{1} << n;
            winners += std::popcount(mask & winning) >= kivra::kReportThreshold;
        }
        benchmark::DoNotOptimize(winners);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same tickets already split into small integers, compared as sets of bits and
// streamed as the walk streams its lines; built for every x86-64 (the bit count is
// then a call into libgcc).
void BM_Floor_SetCompare(benchmark::State& state)
{
    compareAsBitSets(state);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("popcnt"))) void compareWithPopcnt(benchmark::State& state)
{
    compareAsBitSets(state);
}

// The same with the processor's own bit count: a stricter floor.
void BM_Floor_SetComparePopcnt(benchmark::State& state)
{
    if (!__builtin_cpu_supports("popcnt")) {
        state.SkipWithError("no POPCNT on this processor");
        return;
    }
    compareWithPopcnt(state);
}
#endif

// Reading the same lines' bytes once, as the walk must: their sum.
void BM_Floor_ReadBytes(benchmark::State& state)
{
    const std::string& text = ticketsOf(static_cast<std::size_t>(state.range(0))).lines.text();
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (const char c : text)
            sum += static_cast<unsigned char>(c);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Auto Check's own walk, in the core, on one path: every line of a list checked
// from the first on.
void autoCheckWalk(benchmark::State& state, kivra::WalkPath path)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    const kivra::Lines& tickets = ticketsOf(count).lines;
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
        {"BM_ParseAndCount", "BM_ReadableCount", false,
         "split a ticket line into six texts, then count (CountMatches(ParseTicketLine(line)))",
         "the readable count the walk falls back to, from the line in place"}};
    const std::vector<std::pair<const char*, const char*>> sizes = {
        {"10000", "10,000"}, {"1000000", "1,000,000"}, {"10000000", "10,000,000"}};
    for (const auto& [size, tickets] : sizes) {
        const long count = std::stol(size);
        benchmark::RegisterBenchmark("BM_Floor_SetCompare", BM_Floor_SetCompare)->Arg(count)->Unit(benchmark::kMillisecond);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
        benchmark::RegisterBenchmark("BM_Floor_SetComparePopcnt", BM_Floor_SetComparePopcnt)
            ->Arg(count)
            ->Unit(benchmark::kMillisecond);
#endif
        benchmark::RegisterBenchmark("BM_Floor_ReadBytes", BM_Floor_ReadBytes)->Arg(count)->Unit(benchmark::kMillisecond);
    }
    // Per path, its targets: AVX2 within 2.5x the POPCNT floor and within 2.5x reading
    // the bytes; SSE2 within 3.5x the POPCNT floor; the portable walk within 3x the
    // portable floor. Each floor reads the same tickets, streamed.
    const auto paths = kivra::WalkPathsHere();
    for (const kivra::WalkPath path : paths) {
        const std::string pathName(kivra::WalkPathName(path));
        const std::string name = "BM_AutoCheckWalk/" + pathName;
        auto* walk = benchmark::RegisterBenchmark(name.c_str(), autoCheckWalk, path);
        for (const auto& [size, tickets] : sizes) {
            walk->Arg(std::stol(size));
            const std::string label = "Auto Check per ticket, the core's walk, " + pathName + ", " + tickets + " tickets";
            const std::string floorOf = std::string("/") + size;
            if (path == kivra::WalkPath::Portable)
                comparisons.push_back({name + floorOf, "BM_Floor_SetCompare" + floorOf, true, label,
                                       "the same tickets split into integers, compared as bit sets", 3});
            if (path == kivra::WalkPath::Sse2)
                comparisons.push_back({name + floorOf, "BM_Floor_SetComparePopcnt" + floorOf, true, label,
                                       "the same bit sets counted with POPCNT", 3.5});
            if (path == kivra::WalkPath::Avx2) {
                comparisons.push_back({name + floorOf, "BM_Floor_SetComparePopcnt" + floorOf, true, label,
                                       "the same bit sets counted with POPCNT", 2.5});
                comparisons.push_back({name + floorOf, "BM_Floor_ReadBytes" + floorOf, true, label,
                                       "reading the same lines' bytes once", 2.5});
            }
        }
        walk->Unit(benchmark::kMillisecond);
    }
    return runWithRatios(argc, argv, comparisons, {}, Repetitions{.count = 21, .minSeconds = 0.1});
}
