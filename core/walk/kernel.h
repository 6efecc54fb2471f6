// SPDX-License-Identifier: MIT
// Auto Check's walk over one block, written once for every vector width.
//
// The walk lists the lines of a block that can have as many matches as the job
// reports from, each with its count where the walk can tell it; every other line is
// passed over after a few bit operations. The block's text is read in chunks of 32
// bytes whatever the lines, each chunk giving one bit map (bit i for its byte i):
//
//   x      = the bytes less '0'             digits become 0..9
//   ends   = where x is a digit and the next byte is not: a number ends there
//   value  = x + 10 * the byte before, where that byte is a digit
//   map    = ends on the portable path; on the compare paths only the ends whose value
//            is one of the winning numbers
//
// A field that names a winning number ends in an end whose value is that number
// (leading zeros add no tens), so a line has at least as many winning ends as its
// count, whatever else it holds. The paths tell the winning ends apart in two ways:
// - SSE2 and AVX2 compare each byte's value with the six numbers in their lanes, and
//   AVX-512 looks it up in a table of 128 bytes, so the bits of a line's map are its
//   winning ends;
// - the portable path, whose six compares of 8 bytes would cost more, looks each end
//   up by its last digit and the byte before it.
// A line with fewer winning ends than the job reports from is passed over. The
// rest, a few in a hundred random tickets and more where the drawn numbers are the
// ones players type most, are listed. A plain line (digits and spaces only, six
// fields at most, no number of three digits) is counted from its ends, each
// different value once; any other is listed for the readable count, which follows
// the rule of numbertext.h itself.
//
// On the compare paths (SSE2, AVX2, AVX-512), where no line holds a newline and a line
// needs a match, the walk goes by runs of 64 bytes instead, with no step for each line
// (walkRunsFrom below); the line-by-line walk serves the rest.
//
// What makes it quick:
// - the maps are made a span of chunks at a time, and then the lines that end in the
//   span read them: no branch on where a line ends, which no processor guesses;
// - a line of up to 32 bytes finds its map in one 64-bit window of two of them,
//   wherever it starts;
// - whether the byte after a chunk's digit is one is a shift of the chunk's digits,
//   not a third load and compare;
// - the portable path looks up six ends whatever the line, so how many numbers a
//   line has (blank fields make it vary) is no branch to guess;
// - the text and the lines' ends are asked for 2 KiB ahead of the walk;
// - where the hits are a bit count and the job reports from Auto Check's own three,
//   the threshold is known at compile time (an eighth fewer instructions on SSE2,
//   which has no POPCNT);
// - a listed line is written to the list whether or not its count keeps it, and kept
//   by moving on; the walk calls nothing, and the lines it lists are counted and
//   written by its caller.
//
// This header is included by one file per instruction set; what it defines is
// instantiated there alone and always inlined, so it uses nothing but the vector
// type and the compiler's builtins.
#pragma once

#include "walks.h"

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>

namespace kivra::walk {

inline constexpr std::size_t kFields = kNumbersPerTicket;
// A byte that no value of a number is, for the unused places of `wanted`.
inline constexpr std::uint8_t kNoNumber = 255;
inline constexpr std::size_t kChunk = 32;
// The longest line whose maps one 64-bit window of two maps holds wherever it starts.
inline constexpr std::size_t kWindowLine = 32;
// The chunks whose maps are made before the lines read them.
inline constexpr std::size_t kSpan = 256;
// How far ahead of the walk its bytes are asked for: the text of a million tickets
// comes from memory faster than the processor guesses it on its own.
inline constexpr std::size_t kAhead = 2048;

// Where the lanes compare the values rather than look them up, a vector type also has:
template <class V>
concept ComparesValues = requires(V a, V b)
{
    requires std::same_as<decltype(V::withTens(a, b)), V>; // a + 10 * b where b is a digit; read only where a is one
    requires std::same_as<decltype(a | b), V>;
    requires std::same_as<decltype(a & b), V>;
};

// What the walk asks of a vector type: kWidth bytes, each operation in its lanes.
// `bits` takes bit i from lane i's high bit, which is how a test tells its answer.
// Each operation is a nested requirement on its type, which clang-format 14 lays out
// as it does any statement (it breaks a compound requirement's braces apart).
template <class V>
concept WalkVector = requires(const char* at, V a, V b, std::uint8_t byte)
{
    requires kChunk % V::kWidth == 0;
    requires std::convertible_to<decltype(V::kLooksUp), bool>;
    requires std::same_as<decltype(V::load(at)), V>;     // the bytes from `at`, byte i in lane i
    requires std::same_as<decltype(V::lessZero(at)), V>; // the same less '0': digits become 0..9, no other byte does
    requires std::same_as<decltype(V::splat(byte)), V>;  // `byte` in every lane
    requires std::same_as<decltype(V::isDigit(a)), V>;   // where a lane is 0..9
    requires std::same_as<decltype(V::equal(a, b)), V>;  // where two lanes are equal
    requires std::same_as<decltype(a.bits()), std::uint32_t>;
    requires V::kLooksUp || ComparesValues<V>;
};

// Whether `bits` has `n` bits set or more.
[[gnu::always_inline]] inline bool atLeast(std::uint64_t bits, int n)
{
#if defined(__POPCNT__)
    return __builtin_popcountll(bits) >= n;
#else
    // By clearing the lowest n - 1: without POPCNT a bit count is a call.
    for (int k = 1; k < n; ++k)
        bits &= bits - 1;
    return n <= 0 || bits != 0;
#endif
}

// The low `n` bits of `bits`, n below 64.
[[gnu::always_inline]] inline std::uint64_t lowBits(std::uint64_t bits, std::size_t n)
{
#if defined(__BMI2__)
    return __builtin_ia32_bzhi_di(bits, n);
#else
    return bits & ((std::uint64_t{1} << n) - 1);
#endif
}

// This week's numbers as the path tells them apart: each different one in every lane
// (kNoNumber where there are fewer than six), or a table that says whether a number
// is a winning one by the two bytes that end it, read as one 16-bit index: its last
// digit the high byte and the byte before it (a tens digit, or what the number
// starts after) the low one. Only the rows of the ten digits are ever read, and the
// newline's, which says no.
template <WalkVector V>
struct Wanted {
    V lanes[kFields];
    std::uint8_t winningEnd[V::kLooksUp ? ('9' + 1) * 256 : 1];

    [[gnu::always_inline]] explicit Wanted(std::uint64_t mask)
    {
        if constexpr (V::kLooksUp) {
            __builtin_memset(winningEnd + '\n' * 256, 0, 256);
            const auto winning = [mask](std::size_t value) {
                return static_cast<std::uint8_t>(value < 64 && ((mask >> value) & 1) != 0);
            };
            for (std::size_t units = 0; units < 10; ++units) {
                std::uint8_t* const row = winningEnd + ('0' + units) * 256;
                __builtin_memset(row, winning(units), 256);
                for (std::size_t tens = 0; tens < 10; ++tens)
                    row['0' + tens] = winning(10 * tens + units);
            }
        } else {
            std::size_t places = 0;
            for (std::uint64_t numbers = mask; numbers != 0 && places < kFields; numbers &= numbers - 1)
                lanes[places++] = V::splat(static_cast<std::uint8_t>(__builtin_ctzll(numbers)));
            for (; places < kFields; ++places)
                lanes[places] = V::splat(kNoNumber);
        }
    }
};

// The map of the 32 bytes from `at`: where a number ends, and on the compare paths
// only where a winning one does. at[-1] and at[32] must be readable.
template <WalkVector V>
[[gnu::always_inline]] inline std::uint32_t mapAt(const char* at, const Wanted<V>& wanted)
{
    std::uint32_t digits = 0, wins = 0;
    for (std::size_t k = 0; k < kChunk / V::kWidth; ++k) {
        const char* piece = at + k * V::kWidth;
        const V x = V::lessZero(piece);
        const V digit = V::isDigit(x);
        digits |= digit.bits() << (k * V::kWidth);
        if constexpr (!V::kLooksUp) {
            const V value = V::withTens(x, V::lessZero(piece - 1));
            V hit = V::equal(value, wanted.lanes[0]);
            for (std::size_t w = 1; w < kFields; ++w)
                hit = hit | V::equal(value, wanted.lanes[w]);
            wins |= (hit & digit).bits() << (k * V::kWidth);
        }
    }
    const bool nextIsDigit = static_cast<unsigned char>(at[kChunk] - '0') < 10;
    const std::uint32_t ends = digits & ~((digits >> 1) | (std::uint32_t{nextIsDigit} << (kChunk - 1)));
    return V::kLooksUp ? ends : ends & wins;
}

// The map of the text's chunk c; the first and the last chunks go through a copy with
// a newline before the text and after it.
template <WalkVector V>
[[gnu::always_inline]] inline std::uint32_t mapChunk(const Job& job, std::size_t c, const Wanted<V>& wanted)
{
    const std::size_t at = c * kChunk;
    if (at >= 1 && at + kChunk < job.size)
        return mapAt<V>(job.text + at, wanted);
    char padded[kChunk + 2];
    padded[0] = at >= 1 ? job.text[at - 1] : '\n';
    for (std::size_t i = 0; i <= kChunk; ++i)
        padded[1 + i] = at + i < job.size ? job.text[at + i] : '\n';
    return mapAt<V>(padded + 1, wanted);
}

// The maps of a span of chunks, and two 0s after them: a line's window reads the map
// its start is in and the next, and an empty line's start can be the span's end.
// Plain data, as everything here: a member function or a constructor would be emitted
// where the compiler inlines less (a debug build), compiled for the instruction set,
// and could be linked into the rest of the program.
struct SpanMaps {
    std::size_t firstChunk, chunks;
    std::size_t begin, end; // of its text
    std::uint32_t ends[kSpan + 2];
};

template <WalkVector V>
[[gnu::always_inline]] inline void mapSpan(const Job& job, std::size_t begin, std::size_t lastEnd,
                                           const Wanted<V>& wanted, SpanMaps& span)
{
    span.firstChunk = begin / kChunk;
    const std::size_t needed = (lastEnd - 1) / kChunk + 1 - span.firstChunk;
    span.chunks = needed < kSpan ? needed : kSpan;
    for (std::size_t i = 0; i < span.chunks; ++i) {
        __builtin_prefetch(job.text + (span.firstChunk + i) * kChunk + kAhead);
        span.ends[i] = mapChunk<V>(job, span.firstChunk + i, wanted);
    }
    span.ends[span.chunks] = 0;
    span.ends[span.chunks + 1] = 0;
    span.begin = span.firstChunk * kChunk;
    span.end = (span.firstChunk + span.chunks) * kChunk;
}

// A line's part of a map: bit i for the line's byte i.
[[gnu::always_inline]] inline std::uint64_t lineBits(const std::uint32_t* map, std::size_t at, std::size_t length)
{
    const std::size_t c = at / kChunk;
    return lowBits(((std::uint64_t{map[c + 1]} << kChunk) | map[c]) >> (at % kChunk), length);
}

// How many of the line's ends are winning ones, as far as the path needs to know:
// whether they reach `reportFrom`.
template <WalkVector V, int kFrom>
[[gnu::always_inline]] inline bool mayReport(const char* line, std::size_t length, std::uint64_t ends,
                                             const Wanted<V>& wanted, int reportFrom)
{
    if constexpr (V::kLooksUp) {
        // Six look-ups whatever the line, so that how many numbers it has (blank
        // fields make it vary) is no branch to guess. Once the ends run out, each reads
        // the line's last byte and its newline, which no number ends in; a line with
        // more ends than six is listed for the readable count.
        const std::uint64_t none = std::uint64_t{1} << length;
        int hits = 0;
        const char* const before = line - 1; // a newline at the least
        for (std::size_t k = 0; k < kFields; ++k) {
            std::uint16_t pair;
            __builtin_memcpy(&pair, before + __builtin_ctzll(ends | none), sizeof pair);
            if constexpr (std::endian::native == std::endian::big)
                pair = __builtin_bswap16(pair);
            hits += wanted.winningEnd[pair];
            ends &= ends - 1;
        }
        return hits >= reportFrom || ends != 0;
    } else {
        return atLeast(ends, kFrom >= 0 ? kFrom : reportFrom);
    }
}

// Where the 32 bytes from `line` are digits, and where they are spaces.
struct LineBytes {
    std::uint64_t digits, spaces;
};

template <WalkVector V>
[[gnu::always_inline]] inline LineBytes bytesAt(const char* line)
{
    LineBytes bytes{0, 0};
    for (std::size_t k = 0; k < kChunk / V::kWidth; ++k) {
        const char* piece = line + k * V::kWidth;
        bytes.digits |= std::uint64_t{V::isDigit(V::lessZero(piece)).bits()} << (k * V::kWidth);
        bytes.spaces |= std::uint64_t{V::equal(V::load(piece), V::splat(' ')).bits()} << (k * V::kWidth);
    }
    return bytes;
}

// A line's count from its number ends, where every field of it is seen there:
// nothing but digits and spaces, at most six fields, no number of three digits. -1
// where not.
[[gnu::always_inline]] inline int plainCount(const char* line, LineBytes bytes, std::size_t length, std::uint64_t mask)
{
    const std::uint64_t digits = lowBits(bytes.digits, length), spaces = lowBits(bytes.spaces, length);
    std::uint64_t ends = digits & ~(digits >> 1);
    const bool plain = (digits | spaces) == lowBits(~std::uint64_t{0}, length)
                       && !atLeast(spaces, static_cast<int>(kFields)) && (digits & (digits >> 1) & (digits >> 2)) == 0;
    if (!plain)
        return -1;
    // Each different value once: a number written twice counts once. Six ends whatever
    // the line (a plain one has no more), so that how many it has is no branch to
    // guess: once they run out, each reads the line's last byte and its newline, and
    // counts nothing.
    std::uint64_t seen = 0;
    const char* const before = line - 1; // a newline at the least
    const std::uint64_t none = std::uint64_t{1} << length;
    for (std::size_t k = 0; k < kFields; ++k, ends &= ends - 1) {
        const auto i = static_cast<std::size_t>(__builtin_ctzll(ends | none));
        const auto tens = static_cast<unsigned>(static_cast<unsigned char>(before[i]) - '0');
        const auto units = static_cast<unsigned>(static_cast<unsigned char>(before[i + 1]) - '0');
        const unsigned value = units + (10 * tens & -static_cast<unsigned>(tens < 10)); // below 100
        seen |= std::uint64_t{value < 64 && ends != 0} << (value & 63);
    }
    return __builtin_popcountll(seen & mask);
}

// The rows of the job that may be reported, each with its count or -1, into
// job.found; how many there are. The maps are made a span at a time, then the lines
// that end in the span read them.
template <WalkVector V, int kFrom>
[[gnu::always_inline]] inline std::size_t walkLinesFrom(const Job& job)
{
    const Wanted<V> wanted(job.mask);
    const char* const text = job.text;
    const std::uint32_t* const lineEnds = job.ends;
    const std::size_t rows = job.last;
    const int reportFrom = kFrom >= 0 ? kFrom : job.reportFrom;
    Candidate* const found = job.found;
    std::size_t listed = 0;
    SpanMaps span;
    std::size_t begin = (job.first == 0 ? 0 : lineEnds[job.first - 1]) + 1;
    std::size_t row = job.first;
    while (row < rows) {
        mapSpan<V>(job, begin, lineEnds[rows - 1], wanted, span);
        __builtin_prefetch(lineEnds + row + kAhead / 4);
        // A line past the span's end is listed alone, with no map.
        for (const std::size_t start = row; row < rows && (lineEnds[row] <= span.end || row == start); ++row) {
            const std::size_t lineBegin = begin, end = lineEnds[row], length = end - lineBegin;
            const char* const line = text + lineBegin;
            const auto offset = static_cast<std::uint32_t>(row - job.first);
            begin = end + 1;
            if (length > kWindowLine || end > span.end) {
                found[listed++] = {offset, -1};
                continue;
            }
            const std::uint64_t ends = lineBits(span.ends, lineBegin - span.begin, length);
            if (!mayReport<V, kFrom>(line, length, ends, wanted, reportFrom))
                continue;
            // Near the text's end the line's 32 bytes are not all there to read.
            const int matches
                = lineBegin + kChunk <= job.size ? plainCount(line, bytesAt<V>(line), length, job.mask) : -1;
            found[listed] = {offset, matches};
            listed += matches < 0 || matches >= reportFrom;
        }
    }
    return listed;
}

// The pass over the text by runs (the compare paths, where every newline ends a line
// and the job reports from one match on): no step for each line. The text is read in
// chunks of 64 bytes, each giving the map of its winning ends (W) and of its newlines
// (N). A line is listed when it has `reportFrom` winning ends or more, and that is
// found for all the lines of a chunk at once: adding W to ~N carries from each winning
// end up to the next newline, so the carries mark the winning ends that have another
// before them in their line (W1); W1 added in turn marks those with two before them,
// and so on. The carry out of a chunk goes into the next one, so a line may cross
// chunks. Only a chunk where the last of these marks is set (a few in a hundred on
// random tickets) looks for its rows: the newlines before the mark, counted.
inline constexpr std::size_t kRun = 64;

// The chunk's maps where the path compares each byte's value with the six numbers.
struct RunChunk {
    std::uint64_t winningEnds, newlines;
};

template <WalkVector V>
[[gnu::always_inline]] inline RunChunk runChunkAt(const char* at, const Wanted<V>& wanted)
{
    std::uint64_t digits = 0, wins = 0, newlines = 0;
    for (std::size_t k = 0; k < kRun / V::kWidth; ++k) {
        const char* piece = at + k * V::kWidth;
        const V x = V::lessZero(piece);
        const V digit = V::isDigit(x);
        const V value = V::withTens(x, V::lessZero(piece - 1));
        V hit = V::equal(value, wanted.lanes[0]);
        for (std::size_t w = 1; w < kFields; ++w)
            hit = hit | V::equal(value, wanted.lanes[w]);
        const std::size_t shift = k * V::kWidth;
        digits |= std::uint64_t{digit.bits()} << shift;
        wins |= std::uint64_t{(hit & digit).bits()} << shift;
        newlines |= std::uint64_t{V::equal(x, V::splat(static_cast<std::uint8_t>('\n' - '0'))).bits()} << shift;
    }
    const bool nextIsDigit = static_cast<unsigned char>(at[kRun] - '0') < 10;
    const std::uint64_t ends = digits & ~((digits >> 1) | (std::uint64_t{nextIsDigit} << (kRun - 1)));
    return {ends & wins, newlines};
}

// A path may classify a whole chunk its own way (AVX-512's masks and permutes).
template <class V>
concept ClassifiesRuns = requires(const char* at, const typename V::Winning& winning)
{
    {
        V::chunk(at, winning).winningEnds
        } -> std::convertible_to<std::uint64_t>;
};

template <WalkVector V>
struct RunWanted {
    Wanted<V> lanes;
    [[gnu::always_inline]] explicit RunWanted(std::uint64_t mask)
        : lanes(mask)
    { }
};

template <WalkVector V>
requires ClassifiesRuns<V>
struct RunWanted<V> {
    typename V::Winning winning;
    [[gnu::always_inline]] explicit RunWanted(std::uint64_t mask)
        : winning{mask}
    { }
};

template <WalkVector V>
[[gnu::always_inline]] inline RunChunk runChunk(const char* at, const RunWanted<V>& wanted)
{
    if constexpr (ClassifiesRuns<V>) {
        const auto chunk = V::chunk(at, wanted.winning);
        return {chunk.winningEnds, chunk.newlines};
    } else {
        return runChunkAt<V>(at, wanted.lanes);
    }
}

// The chunk from the text's byte `at`; the first and the last go through a copy with a
// newline before the text and after it.
template <WalkVector V>
[[gnu::always_inline]] inline RunChunk runChunkOf(const Job& job, std::size_t at, const RunWanted<V>& wanted)
{
    if (at >= 1 && at + kRun < job.size) [[likely]]
        return runChunk<V>(job.text + at, wanted);
    char padded[kRun + 2];
    padded[0] = at >= 1 ? job.text[at - 1] : '\n';
    for (std::size_t i = 0; i <= kRun; ++i)
        padded[1 + i] = at + i < job.size ? job.text[at + i] : '\n';
    return runChunk<V>(padded + 1, wanted);
}

// The carries into each bit of a + b + carry, and the carry out of the top (0 or 1).
[[gnu::always_inline]] inline std::uint64_t carriesInto(std::uint64_t a, std::uint64_t b, std::uint64_t& carry)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    // One addition with carry: the compare paths are all x86-64's.
    unsigned long long sum;
    carry = __builtin_ia32_addcarryx_u64(static_cast<unsigned char>(carry), a, b, &sum);
#else
    const std::uint64_t sum = a + b + carry;
    carry = ((a & b) | ((a | b) & ~sum)) >> 63;
#endif
    return sum ^ a ^ b;
}

// What the pass keeps from chunk to chunk. Plain data, as SpanMaps.
struct Runs {
    static constexpr int kMostBefore = 63; // winning ends before one, as far as they are told
    std::uint64_t carries[kMostBefore];
    int before;             // the winning ends before one that mark it: reportFrom - 1
    std::size_t rowsBefore; // the rows whose newline is before the chunk (without POPCNT: the last found)
    std::size_t lastListed; // the row listed last, or the job's end
    std::size_t listed;
};

// One chunk of the pass, at the text's byte `at`, with only the bits of `inside` the
// job's own (what is outside stops every run).
template <WalkVector V, int kFrom>
[[gnu::always_inline]] inline void runStep(const Job& job, std::size_t at, RunChunk chunk, std::uint64_t inside,
                                           Runs& runs)
{
    const std::uint64_t wins = chunk.winningEnds & inside, newlines = chunk.newlines & inside;
    const std::uint64_t open = ~newlines & inside;
    std::uint64_t marks = wins;
    const int before = kFrom >= 1 ? kFrom - 1 : runs.before;
    for (int k = 0; k < before; ++k)
        marks = wins & carriesInto(open, marks, runs.carries[k]);
    if (marks != 0) [[unlikely]] {
        const std::uint32_t* const lineEnds = job.ends;
        const int reportFrom = kFrom >= 0 ? kFrom : job.reportFrom;
        for (; marks != 0; marks &= marks - 1) {
            const auto bit = static_cast<std::size_t>(__builtin_ctzll(marks));
#if defined(__POPCNT__)
            const std::size_t row
                = runs.rowsBefore + static_cast<std::size_t>(__builtin_popcountll(lowBits(newlines, bit)));
#else
            // Without POPCNT a bit count is a call: the rows are looked for from the
            // last one found on.
            std::size_t row = runs.rowsBefore;
            while (lineEnds[row] < at + bit)
                ++row;
            runs.rowsBefore = row;
#endif
            if (row == runs.lastListed)
                continue; // a line with more marks than one
            runs.lastListed = row;
            const std::size_t lineBegin = (row == 0 ? 0 : lineEnds[row - 1]) + 1;
            const std::size_t length = lineEnds[row] - lineBegin;
            const char* const line = job.text + lineBegin;
            const int matches = length <= kWindowLine && lineBegin + kChunk <= job.size
                                    ? plainCount(line, bytesAt<V>(line), length, job.mask)
                                    : -1;
            job.found[runs.listed] = {static_cast<std::uint32_t>(row - job.first), matches};
            runs.listed += matches < 0 || matches >= reportFrom;
        }
    }
#if defined(__POPCNT__)
    runs.rowsBefore += static_cast<std::size_t>(__builtin_popcountll(newlines));
    (void)at;
#endif
}

template <WalkVector V, int kFrom>
[[gnu::always_inline]] inline std::size_t walkRunsFrom(const Job& job)
{
    const RunWanted<V> wanted(job.mask);
    Runs runs;
    for (std::uint64_t& carry : runs.carries)
        carry = 0;
    runs.before = job.reportFrom - 1 < Runs::kMostBefore ? job.reportFrom - 1 : Runs::kMostBefore;
    runs.rowsBefore = job.first;
    runs.lastListed = job.last;
    runs.listed = 0;
    const std::size_t begin = (job.first == 0 ? 0 : job.ends[job.first - 1]) + 1; // the first line's first byte
    const std::size_t last = job.ends[job.last - 1];                              // the last line's newline
    const std::size_t first = begin / kRun * kRun, final = last / kRun * kRun;
    // The first and the last chunk hold bytes of other rows, and may need a copy; those
    // between are the job's own, and every byte they read is there.
    const std::uint64_t all = ~std::uint64_t{0};
    const std::size_t lastBytes = last - final + 1;
    const std::uint64_t tail = lastBytes >= kRun ? all : lowBits(all, lastBytes);
    runStep<V, kFrom>(job, first, runChunkOf<V>(job, first, wanted),
                      (all << (begin - first)) & (first == final ? tail : all), runs);
    if (first == final)
        return runs.listed;
    for (std::size_t at = first + kRun; at < final; at += kRun) {
        __builtin_prefetch(job.text + at + kAhead);
        // The lines' ends are read only where a line is listed, too seldom for the
        // processor to fetch them ahead on its own: a miss each, most of the walk's time.
        __builtin_prefetch(job.ends + runs.rowsBefore + kAhead / 16);
        runStep<V, kFrom>(job, at, runChunk<V>(job.text + at, wanted), all, runs);
    }
    runStep<V, kFrom>(job, final, runChunkOf<V>(job, final, wanted), tail, runs);
    return runs.listed;
}

// Where the hits are a bit count, Auto Check's own threshold is known at compile time.
// The look-up path counts its hits as numbers and gains nothing. The compare paths go
// by runs where every newline of the text ends a line and a line needs a match.
template <WalkVector V>
[[gnu::always_inline]] inline std::size_t walkLines(const Job& job)
{
    if constexpr (!V::kLooksUp) {
        if (job.newlinesEndLines && job.reportFrom >= 1 && job.last > job.first) {
            if (job.reportFrom == kReportThreshold)
                return walkRunsFrom<V, kReportThreshold>(job);
            return walkRunsFrom<V, -1>(job);
        }
        if (job.reportFrom == kReportThreshold)
            return walkLinesFrom<V, kReportThreshold>(job);
    }
    return walkLinesFrom<V, -1>(job);
}

} // namespace kivra::walk
