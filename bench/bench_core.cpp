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

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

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

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Reading the same lines' bytes once, as the walk must, with the widest loads the
// processor has: their sum, four registers at a time so that no addition waits for
// the last one. What bounds it is the cache or memory the text comes from.
std::uint64_t sumOfTail(std::string_view text, std::size_t at)
{
    std::uint64_t total = 0;
    for (; at < text.size(); ++at)
        total += static_cast<unsigned char>(text[at]);
    return total;
}

__attribute__((target("avx2"))) std::uint64_t sumAvx2(std::string_view text)
{
    const __m256i zero = _mm256_setzero_si256();
    __m256i totals[4] = {zero, zero, zero, zero};
    std::size_t at = 0;
    for (; at + 128 <= text.size(); at += 128)
        for (std::size_t k = 0; k < 4; ++k) {
            const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data() + at + 32 * k));
            totals[k] = _mm256_add_epi64(totals[k], _mm256_sad_epu8(bytes, zero));
        }
    const __m256i all
        = _mm256_add_epi64(_mm256_add_epi64(totals[0], totals[1]), _mm256_add_epi64(totals[2], totals[3]));
    alignas(32) std::uint64_t lanes[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), all);
    return lanes[0] + lanes[1] + lanes[2] + lanes[3] + sumOfTail(text, at);
}

__attribute__((target("avx512f,avx512bw"))) std::uint64_t sumAvx512(std::string_view text)
{
    const __m512i zero = _mm512_setzero_si512();
    __m512i totals[4] = {zero, zero, zero, zero};
    std::size_t at = 0;
    for (; at + 256 <= text.size(); at += 256)
        for (std::size_t k = 0; k < 4; ++k)
            totals[k]
                = _mm512_add_epi64(totals[k], _mm512_sad_epu8(_mm512_loadu_si512(text.data() + at + 64 * k), zero));
    const __m512i all
        = _mm512_add_epi64(_mm512_add_epi64(totals[0], totals[1]), _mm512_add_epi64(totals[2], totals[3]));
    alignas(64) std::uint64_t lanes[8];
    _mm512_store_si512(lanes, all);
    std::uint64_t total = sumOfTail(text, at);
    for (const std::uint64_t lane : lanes)
        total += lane;
    return total;
}

// The read floor with loads of that width, and the bandwidth it reaches.
void readFloor(benchmark::State& state, std::uint64_t (*sum)(std::string_view), bool runs)
{
    if (!runs) {
        state.SkipWithError("the processor lacks the loads");
        return;
    }
    const auto& blocks = ticketsOf(state).blocks;
    std::size_t bytes = 0;
    for (const kivra::Lines& block : blocks)
        bytes += block.text().size();
    for (auto _ : state) {
        std::uint64_t total = 0;
        for (const kivra::Lines& block : blocks)
            total += sum(block.text());
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["GB_per_s"]
        = benchmark::Counter(static_cast<double>(bytes) / 1e9, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Floor_ReadAvx2(benchmark::State& state)
{
    readFloor(state, sumAvx2, __builtin_cpu_supports("avx2"));
}

void BM_Floor_ReadAvx512(benchmark::State& state)
{
    readFloor(state, sumAvx512, __builtin_cpu_supports("avx512bw"));
}
#endif

// Auto Check's own walk, in the core, on one path: every line of a list checked
// from the first on, block by block into one result.
// The results go into blocks as a list's results do.
std::size_t checkAll(const Tickets& tickets, const kivra::WinningNumbers& winning)
{
    kivra::CheckedBlocks done;
    for (const kivra::Lines& block : tickets.blocks)
        kivra::CheckLines(block, 0, block.size(), winning, done);
    std::size_t results = done.resultCount;
    benchmark::DoNotOptimize(results);
    return results;
}

// The pages the kernel has handed this process so far (minor faults).
double pagesHandedOut()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt);
}

void autoCheckWalk(benchmark::State& state, kivra::WalkPath path)
{
    const Tickets& tickets = ticketsOf(state);
    const kivra::WinningNumbers winning(drawOf(static_cast<Set>(state.range(1))));
    kivra::ForceWalkPath(path);
    const double pages = pagesHandedOut();
    for (auto _ : state)
        checkAll(tickets, winning);
    kivra::ForceWalkPath(std::nullopt);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["page_faults"] = (pagesHandedOut() - pages) / static_cast<double>(state.iterations());
}

// The same walk as the first Auto Check of a fresh process meets it: in a child forked
// for it, whose heap's free memory is given back (malloc_trim) before, so that its
// results go into pages the kernel hands out anew, as a new process's would; timed in
// the child.
void autoCheckWalkFresh(benchmark::State& state, kivra::WalkPath path)
{
    const Tickets& tickets = ticketsOf(state);
    const kivra::WinningNumbers winning(drawOf(static_cast<Set>(state.range(1))));
    kivra::ForceWalkPath(path);
    double faults = 0;
    for (auto _ : state) {
        int pipe[2];
        if (::pipe(pipe) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        const pid_t child = fork();
        if (child == 0) {
            // The child's heap alone given back: the warm process keeps its own.
            malloc_trim(0);
            const double pages = pagesHandedOut();
            const auto start = std::chrono::steady_clock::now();
            checkAll(tickets, winning);
            const double figures[] = {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                                      pagesHandedOut() - pages};
            _exit(write(pipe[1], figures, sizeof figures) == sizeof figures ? 0 : 1);
        }
        close(pipe[1]);
        double figures[2] = {};
        const bool read = child > 0 && ::read(pipe[0], figures, sizeof figures) == sizeof figures;
        close(pipe[0]);
        int status = 0;
        if (child > 0)
            waitpid(child, &status, 0);
        if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child gave no time");
            break;
        }
        state.SetIterationTime(figures[0]);
        faults += figures[1];
    }
    kivra::ForceWalkPath(std::nullopt);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["page_faults"]
        = faults / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<Comparison> comparisons{
        {"BM_ParseAndCount", "BM_ReadableCount", false,
         "split a ticket line into six texts, then count (CountMatches(ParseTicketLine(line)))",
         "the readable count the walk falls back to, from the line in place"}};
    std::vector<Figure> figures;
    const std::vector<std::pair<long, const char*>> sizes
        = {{10000, "10,000"}, {1000000, "1,000,000"}, {10000000, "10,000,000"}};
    const auto argsOf = [](long count, Set set) {
        return std::vector<std::int64_t>{count, static_cast<std::int64_t>(set)};
    };
    // Built with append: GCC 12 warns wrongly on "/" + std::to_string(...).
    const auto argsName = [](long count, Set set) {
        std::string name = "/";
        name.append(std::to_string(count)).append("/").append(std::to_string(static_cast<int>(set)));
        return name;
    };
    constexpr Set kSets[] = {Set::Random, Set::Typed, Set::TypedSmallDraw};
    // The read floor is the widest loads this processor has.
    std::string readFloor, readWords;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (__builtin_cpu_supports("avx512bw")) {
        readFloor = "BM_Floor_ReadAvx512";
        readWords = "reading the same lines' bytes once, 64-byte loads (AVX-512)";
    } else if (__builtin_cpu_supports("avx2")) {
        readFloor = "BM_Floor_ReadAvx2";
        readWords = "reading the same lines' bytes once, 32-byte loads (AVX2)";
    }
#endif
    for (const Set set : kSets) {
        for (const auto& [count, tickets] : sizes) {
            benchmark::RegisterBenchmark("BM_Floor_SetCompare", BM_Floor_SetCompare)
                ->Args(argsOf(count, set))
                ->Unit(benchmark::kMillisecond);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
            benchmark::RegisterBenchmark("BM_Floor_SetComparePopcnt", BM_Floor_SetComparePopcnt)
                ->Args(argsOf(count, set))
                ->Unit(benchmark::kMillisecond);
            if (set != Set::TypedSmallDraw) { // the same bytes as the typed tickets'
                if (__builtin_cpu_supports("avx2"))
                    benchmark::RegisterBenchmark("BM_Floor_ReadAvx2", BM_Floor_ReadAvx2)
                        ->Args(argsOf(count, set))
                        ->Unit(benchmark::kMillisecond);
                if (__builtin_cpu_supports("avx512bw"))
                    benchmark::RegisterBenchmark("BM_Floor_ReadAvx512", BM_Floor_ReadAvx512)
                        ->Args(argsOf(count, set))
                        ->Unit(benchmark::kMillisecond);
                for (const char* floor : {"BM_Floor_ReadAvx2", "BM_Floor_ReadAvx512"})
                    figures.push_back({floor + argsName(count, set), "GB_per_s",
                                       std::string(floor == readFloor ? "the read floor, " : "a read, ")
                                           + (std::string_view(floor).ends_with("512") ? "AVX-512" : "AVX2")
                                           + " loads, GB/s, " + tickets + " " + setName(set)});
            }
#endif
        }
    }
    // Per path, its targets at 1,000,000 and 10,000,000 on random and typed tickets:
    // AVX-512 within 0.8x the POPCNT floor; AVX2 within 1.1x it and within 2.5x the read
    // floor at 10,000,000; SSE2 within 1.75x the POPCNT floor; portable within 1.5x the
    // portable floor. Each floor reads the same tickets, streamed. Every path is also
    // read against the read floor, and timed as a fresh process's first Auto Check.
    for (const kivra::WalkPath path : kivra::WalkPathsHere()) {
        const std::string pathName(kivra::WalkPathName(path));
        const std::string name = "BM_AutoCheckWalk/" + pathName;
        const std::string freshName = "BM_AutoCheckWalkFresh/" + pathName;
        auto* walk = benchmark::RegisterBenchmark(name.c_str(), autoCheckWalk, path);
        auto* fresh = benchmark::RegisterBenchmark(freshName.c_str(), autoCheckWalkFresh, path);
        for (const Set set : kSets) {
            for (const auto& [count, tickets] : sizes) {
                walk->Args(argsOf(count, set));
                const std::string label = "Auto Check per ticket, the core's walk over a list's 4,096-line blocks, "
                                          + pathName + ", " + tickets + " " + setName(set);
                const std::string floorOf = argsName(count, set);
                // The bytes of the typed tickets, for either draw.
                const std::string readOf = argsName(count, set == Set::TypedSmallDraw ? Set::Typed : set);
                // The small draw has no target: the walk writes a result line for one
                // ticket in six there, and the floors write none. Nor have 10,000.
                const auto target
                    = [set, count](double ratio) { return set == Set::TypedSmallDraw || count < 1000000 ? 0 : ratio; };
                const double popcntTarget = path == kivra::WalkPath::Avx512 ? 0.8
                                            : path == kivra::WalkPath::Avx2 ? 1.1
                                            : path == kivra::WalkPath::Sse2 ? 1.75
                                                                            : 0;
                if (path == kivra::WalkPath::Portable)
                    comparisons.push_back({name + floorOf, "BM_Floor_SetCompare" + floorOf, true, label,
                                           "the same tickets split into integers, compared as bit sets", target(1.5)});
                comparisons.push_back({name + floorOf, "BM_Floor_SetComparePopcnt" + floorOf, true, label,
                                       "the same bit sets counted with POPCNT", target(popcntTarget)});
                if (!readFloor.empty())
                    comparisons.push_back({name + floorOf, readFloor + readOf, true, label, readWords,
                                           path == kivra::WalkPath::Avx2 && count == 10000000 ? target(2.5) : 0});
                if (count >= 1000000) {
                    fresh->Args(argsOf(count, set));
                    const std::string freshRun = freshName + floorOf + "/iterations:1/manual_time";
                    comparisons.push_back({freshRun, name + floorOf, true,
                                           label + ", the first in a fresh process (forked, its heap given back)",
                                           "the same walk in a warm process"});
                    if (set == Set::TypedSmallDraw) // the most results: the most pages
                        for (const auto& [run, words] : {std::pair{freshRun, "the first in a fresh process"},
                                                         {name + floorOf, "in a warm process"}})
                            figures.push_back({run, "page_faults",
                                               "pages the kernel hands out for one walk, " + pathName + ", " + tickets
                                                   + " " + setName(set) + ", " + words});
                }
            }
        }
        walk->Unit(benchmark::kMillisecond);
        fresh->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    }
    return runWithRatios(argc, argv, comparisons, figures, Repetitions{.count = 21, .minSeconds = 0.1});
}
