// SPDX-License-Identifier: MIT
// Splitting and counting one ticket line against the readable count, and Auto
// Check's walk down a list against the least work a check can do on the same
// tickets: split beforehand and compared as sets of bits, or the lines' bytes read.
// The walk is timed on random tickets and on tickets as players type them, each set
// made from its own seed.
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
        int count = kivra::CountMatches(kivra::ParseTicketLine(line), kWinning);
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
        int count = winning.count(lines[i++ % kTickets]);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadableCount);

// The sets of tickets the walk is timed on, each with its draw.
enum class Set { Random, Typed, TypedSmallDraw };

std::string setName(Set set)
{
    switch (set) {
    case Set::Random: return "random tickets";
    case Set::Typed: return "typed tickets";
    case Set::TypedSmallDraw: return "typed tickets, 1 to 6 drawn";
    }
    return "";
}

const kivra::NumberTexts& drawOf(Set set)
{
    return set == Set::TypedSmallDraw ? kSmallDraw : kWinning;
}

std::uint64_t maskOf(const kivra::NumberTexts& draw)
{
    std::uint64_t mask = 0;
    for (const auto& number : draw)
        mask |= std::uint64_t{1} << std::stoi(number);
    return mask;
}

// The tickets of each set and size, made once: the walk and its floors read the same
// ones. The walk reads them in a list's blocks, as Auto Check does.
struct Tickets {
    std::vector<kivra::Lines> blocks;
    std::vector<std::array<std::uint8_t, kivra::kNumbersPerTicket>> numbers; // each already split, 0 for a blank
};

const Tickets& ticketsOf(Set set, std::size_t count)
{
    static std::map<std::pair<Set, std::size_t>, Tickets> made;
    auto [at, added] = made.try_emplace({set, count});
    if (added) {
        // The typed tickets are the same for either draw.
        const auto seed = static_cast<unsigned>(count) + (set == Set::Random ? 0 : 1);
        const auto lines = set == Set::Random ? randomTicketLines(count, seed) : typedTicketLines(count, seed);
        Tickets& tickets = at->second;
        tickets.numbers.reserve(count);
        for (std::size_t row = 0; row < lines.size(); ++row) {
            if (row % kivra::kListBlockLines == 0)
                tickets.blocks.emplace_back();
            tickets.blocks.back().append(lines[row]);
            const auto texts = kivra::ParseTicketLine(lines[row]);
            std::array<std::uint8_t, kivra::kNumbersPerTicket> numbers{};
            for (std::size_t k = 0; k < numbers.size(); ++k)
                numbers[k] = static_cast<std::uint8_t>(texts[k].empty() ? 0 : std::stoi(texts[k]));
            tickets.numbers.push_back(numbers);
        }
    }
    return at->second;
}

const Tickets& ticketsOf(const benchmark::State& state)
{
    return ticketsOf(static_cast<Set>(state.range(1)), static_cast<std::size_t>(state.range(0)));
}

[[gnu::always_inline]] inline void compareAsBitSets(benchmark::State& state)
{
    const auto& numbers = ticketsOf(state).numbers;
    const std::uint64_t winning = maskOf(drawOf(static_cast<Set>(state.range(1)))); // no bit 0, a blank's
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
    const auto& blocks = ticketsOf(state).blocks;
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (const kivra::Lines& block : blocks)
            for (const char c : block.text())
                sum += static_cast<unsigned char>(c);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Auto Check's own walk, in the core, on one path: every line of a list checked
// from the first on, block by block into one result.
void autoCheckWalk(benchmark::State& state, kivra::WalkPath path)
{
    const auto& blocks = ticketsOf(state).blocks;
    const kivra::WinningNumbers winning(drawOf(static_cast<Set>(state.range(1))));
    kivra::ForceWalkPath(path);
    for (auto _ : state) {
        kivra::CheckedLines done;
        for (const kivra::Lines& block : blocks)
            kivra::CheckLines(block, 0, block.size(), winning, done);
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
    const std::vector<std::pair<long, const char*>> sizes
        = {{10000, "10,000"}, {1000000, "1,000,000"}, {10000000, "10,000,000"}};
    const auto argsOf = [](long count, Set set) {
        return std::vector<std::int64_t>{count, static_cast<std::int64_t>(set)};
    };
    constexpr Set kSets[] = {Set::Random, Set::Typed, Set::TypedSmallDraw};
    for (const Set set : kSets) {
        for (const auto& [count, tickets] : sizes) {
            benchmark::RegisterBenchmark("BM_Floor_SetCompare", BM_Floor_SetCompare)
                ->Args(argsOf(count, set))
                ->Unit(benchmark::kMillisecond);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
            benchmark::RegisterBenchmark("BM_Floor_SetComparePopcnt", BM_Floor_SetComparePopcnt)
                ->Args(argsOf(count, set))
                ->Unit(benchmark::kMillisecond);
#endif
            benchmark::RegisterBenchmark("BM_Floor_ReadBytes", BM_Floor_ReadBytes)
                ->Args(argsOf(count, set))
                ->Unit(benchmark::kMillisecond);
        }
    }
    // Per path, its targets on either set: AVX2 within 2.5x the POPCNT floor and within
    // 2.5x reading the bytes; SSE2 within 3.5x the POPCNT floor; the portable walk within
    // 3x the portable floor. Each floor reads the same tickets, streamed.
    for (const kivra::WalkPath path : kivra::WalkPathsHere()) {
        const std::string pathName(kivra::WalkPathName(path));
        const std::string name = "BM_AutoCheckWalk/" + pathName;
        auto* walk = benchmark::RegisterBenchmark(name.c_str(), autoCheckWalk, path);
        for (const Set set : kSets) {
            for (const auto& [count, tickets] : sizes) {
                walk->Args(argsOf(count, set));
                const std::string label = "Auto Check per ticket, the core's walk over a list's 4,096-line blocks, "
                                          + pathName + ", " + tickets + " " + setName(set);
                // Built with append: GCC 12 warns wrongly on "/" + std::to_string(...).
                std::string floorOf = "/";
                floorOf.append(std::to_string(count)).append("/").append(std::to_string(static_cast<int>(set)));
                // The small draw has no target: the walk writes a result line for one
                // ticket in six there, and the floors write none.
                const auto target = [set](double ratio) { return set == Set::TypedSmallDraw ? 0 : ratio; };
                if (path == kivra::WalkPath::Portable)
                    comparisons.push_back({name + floorOf, "BM_Floor_SetCompare" + floorOf, true, label,
                                           "the same tickets split into integers, compared as bit sets", target(3)});
                if (path == kivra::WalkPath::Sse2)
                    comparisons.push_back({name + floorOf, "BM_Floor_SetComparePopcnt" + floorOf, true, label,
                                           "the same bit sets counted with POPCNT", target(3.5)});
                if (path == kivra::WalkPath::Avx2) {
                    comparisons.push_back({name + floorOf, "BM_Floor_SetComparePopcnt" + floorOf, true, label,
                                           "the same bit sets counted with POPCNT", target(2.5)});
                    comparisons.push_back({name + floorOf, "BM_Floor_ReadBytes" + floorOf, true, label,
                                           "reading the same lines' bytes once", target(2.5)});
                }
            }
        }
        walk->Unit(benchmark::kMillisecond);
    }
    return runWithRatios(argc, argv, comparisons, {}, Repetitions{.count = 21, .minSeconds = 0.1});
}
