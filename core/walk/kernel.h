// SPDX-License-Identifier: MIT
// Auto Check's walk, written once for every vector width. The block's text is read
// 32 bytes at a time whatever the lines, each 32 bytes giving one bit map: where a
// winning number ends.
//
//   x      = the bytes less '0'             digits become 0..9
//   before = the bytes one place earlier less '0'
//   next   = the bytes one place later less '0'
//   value  = x + 10 * before, where before is a digit (0 where it is not)
//   ends   = x is a digit, next is not, and value is one of the winning numbers
//
// Each line is followed by a newline and the block starts with one, so no number
// runs from one line into the next. A whole number of a field is digits, perhaps
// with a point after them, the first of them after a space or a newline: its last
// digit before the point is such an end, its value the number (leading zeros add no
// tens). So a line's ends are at least its count, whatever else it holds, and a
// line with fewer than the job reports from is passed over; the rest, a few in a
// hundred of a list of tickets, are counted by the readable count, which follows the
// rule of numbertext.h itself.
//
// This header is included by one file per instruction set; what it defines is
// instantiated there alone, so it uses nothing but the vector type and the
// compiler's builtins.
#pragma once

#include "walks.h"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace kivra::walk {

inline constexpr std::size_t kFields = kNumbersPerTicket;
inline constexpr int kNumbersReported = kReportThreshold;
// A byte that no value of a number is, for the unused places of `wanted`.
inline constexpr std::uint8_t kNoNumber = 255;
inline constexpr std::size_t kChunk = 32;
// The longest line whose ends one 64-bit window of two maps holds wherever it starts.
inline constexpr std::size_t kWindowLine = 32;
// How far ahead of the walk its bytes are asked for: the text of a million tickets
// comes from memory faster than the processor guesses it on its own.
inline constexpr std::size_t kAhead = 2048;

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

// V: kWidth bytes with lessZero (the bytes at a place less '0': digits become 0..9,
// no other byte does), withTens (x + 10 * before where before is a digit, x where it
// is a space or a newline less '0'; read only where x is a digit), splat, isDigit
// (where a byte is 0..9) and equal (at least where equal), both told by each byte's
// high bit, &, |, andNot (a and not b), bits (bit i from byte i's high bit) and
// kLooksUp, with numberEnds where that is true. See vector_*.h.
//
// Where V compares in its lanes (kLooksUp false) the map says where a winning number
// ends: `wanted` holds each different winning number in every byte, and kNoNumber
// where there are fewer than six. Where six compares cost more than looking a few
// numbers up, as in the lanes of a 64-bit integer, the map says where any number
// ends, and the lines look each one up by its last digit and the byte before it.
template <class V>
[[gnu::always_inline]] inline std::uint32_t endsAt(const char* at, const V (&wanted)[kFields])
{
    if constexpr (V::kLooksUp) {
        return V::numberEnds(at);
    } else {
        std::uint32_t ends = 0;
        for (std::size_t k = 0; k < kChunk / V::kWidth; ++k) {
            const char* piece = at + k * V::kWidth;
            const V x = V::lessZero(piece);
            const V value = V::withTens(x, V::lessZero(piece - 1));
            V hit = V::equal(value, wanted[0]);
            for (std::size_t w = 1; w < kFields; ++w)
                hit = hit | V::equal(value, wanted[w]);
            hit = V::andNot(hit & V::isDigit(x), V::isDigit(V::lessZero(piece + 1)));
            ends |= hit.bits() << (k * V::kWidth);
        }
        return ends;
    }
}

// The map of the text's 32 bytes from c * 32; the first and the last chunks go
// through a copy with a newline before the text and after it.
template <class V>
[[gnu::always_inline]] inline std::uint32_t endsOfChunk(const Job& job, std::size_t c, const V (&wanted)[kFields])
{
    const std::size_t at = c * kChunk;
    if (at >= 1 && job.size - at > kChunk)
        return endsAt<V>(job.text + at, wanted);
    char padded[kChunk + 2];
    std::size_t i = 0;
    padded[0] = at >= 1 ? job.text[at - 1] : '\n';
    for (; i < kChunk + 1 && at + i < job.size; ++i)
        padded[1 + i] = job.text[at + i];
    for (; i < kChunk + 1; ++i)
        padded[1 + i] = '\n';
    return endsAt<V>(padded + 1, wanted);
}

// The rows of the job, each passed over where its ends say it cannot be reported,
// else counted by the readable count. The maps are made a span of chunks at a time,
// then the lines that end in the span read them: no branch on where a line ends,
// which no processor guesses.
template <class V, int kFrom>
[[gnu::always_inline]] inline void walkLinesFrom(const Job& job)
{
    V wanted[kFields];
    for (std::size_t w = 0; w < kFields; ++w)
        wanted[w] = V::splat(kNoNumber);
    std::size_t places = 0;
    for (std::uint64_t numbers = job.mask; numbers != 0 && places < kFields; numbers &= numbers - 1)
        wanted[places++] = V::splat(static_cast<std::uint8_t>(__builtin_ctzll(numbers)));
    // Kept apart from the job: the calls out could change it, for all the compiler knows.
    const char* const text = job.text;
    const std::uint32_t* const lineEnds = job.ends;
    const std::size_t rows = job.last;
    const int reportFrom = kFrom >= 0 ? kFrom : job.reportFrom;

    // Where V looks up: whether a number is a winning one, by the two bytes that end
    // it read as one 16-bit index, its last digit the high byte and the byte before
    // it (a tens digit, or what the number starts after) the low one. A number's last
    // two digits are its value, as in the map. Only the rows of the ten digits are
    // ever read.
    std::uint8_t winningEnd[V::kLooksUp ? ('9' + 1) * 256 : 1];
    if constexpr (V::kLooksUp) {
        const auto winning = [&](std::size_t value) {
            return static_cast<std::uint8_t>(value < 64 && ((job.mask >> value) & 1) != 0);
        };
        for (std::size_t units = 0; units < 10; ++units) {
            std::uint8_t* const row = winningEnd + ('0' + units) * 256;
            __builtin_memset(row, winning(units), 256);
            for (std::size_t tens = 0; tens < 10; ++tens)
                row['0' + tens] = winning(10 * tens + units);
        }
    }

    constexpr std::size_t kSpan = 256;
    // Of the chunks from `first` on, and two 0s after them: a line's window reads the
    // map its start is in and the next, and an empty line's start can be the span's end.
    std::uint32_t maps[kSpan + 2];
    std::size_t begin = (job.first == 0 ? 0 : lineEnds[job.first - 1]) + 1;
    std::size_t row = job.first;
    while (row < rows) {
        const std::size_t first = begin / kChunk;
        const std::size_t needed = (std::size_t{lineEnds[rows - 1]} - 1) / kChunk + 1 - first;
        const std::size_t chunks = needed < kSpan ? needed : kSpan;
        for (std::size_t i = 0; i < chunks; ++i) {
            __builtin_prefetch(text + (first + i) * kChunk + kAhead);
            maps[i] = endsOfChunk<V>(job, first + i, wanted);
        }
        __builtin_prefetch(lineEnds + row + kAhead / 4);
        maps[chunks] = 0;
        maps[chunks + 1] = 0;
        const std::size_t spanEnd = (first + chunks) * kChunk;
        // A line past the span's end is counted alone, with no map.
        for (const std::size_t start = row; row < rows && (lineEnds[row] <= spanEnd || row == start); ++row) {
            const std::size_t end = lineEnds[row];
            const std::size_t length = end - begin;
            if (length <= kWindowLine && end <= spanEnd) {
                const std::size_t at = begin - first * kChunk;
                const std::size_t c = at / kChunk;
                const std::uint64_t window = ((std::uint64_t{maps[c + 1]} << kChunk) | maps[c]) >> (at % kChunk);
                std::uint64_t ends = lowBits(window, length);
                bool passedOver = false;
                if constexpr (V::kLooksUp) {
                    int hits = 0;
                    const char* const before = text + begin - 1; // a newline at the least
                    for (; ends != 0; ends &= ends - 1) {
                        std::uint16_t pair;
                        __builtin_memcpy(&pair, before + __builtin_ctzll(ends), sizeof pair);
                        if constexpr (std::endian::native == std::endian::big)
                            pair = __builtin_bswap16(pair);
                        hits += winningEnd[pair];
                    }
                    passedOver = hits < reportFrom;
                } else {
                    passedOver = !atLeast(ends, reportFrom);
                }
                if (passedOver) {
                    begin = end + 1;
                    continue;
                }
            }
            if (const int matches = countReadably(job.winning, text + begin, length); matches >= reportFrom)
                report(job.done, text + begin, length, matches);
            begin = end + 1;
        }
    }
}

// Where the hits are a bit count, Auto Check's own threshold is known at compile time
// (measured: an eighth fewer instructions on the SSE2 path, which has no POPCNT). The
// look-up path counts its hits as numbers and gains nothing.
template <class V>
[[gnu::always_inline]] inline void walkLines(const Job& job)
{
    if (!V::kLooksUp && job.reportFrom == kNumbersReported)
        walkLinesFrom<V, kNumbersReported>(job);
    else
        walkLinesFrom<V, -1>(job);
}

} // namespace kivra::walk
