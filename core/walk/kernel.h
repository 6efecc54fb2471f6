// SPDX-License-Identifier: MIT
// Auto Check's walk, written once for every vector width. A line of at most 32
// bytes that holds only digits and spaces, with no number longer than two digits
// (the line "Add" writes, and nearly every line of a list), is counted without
// splitting it:
//
//   for each W-byte piece of the line's first 32 bytes (W = 8, 16 or 32):
//       x      = the bytes - '0'                 digits become 0..9
//       before = the bytes one place earlier - '0'
//       digit, space  |= which bytes of x are digits, which are spaces (bit masks)
//       value  = x + 10 * before, where before is a digit (0 where it is not)
//   the line is plain when every byte of it is a digit or a space; the sixth field
//   ends at its first space, so digits past it are dropped; three digits in a row
//   make the line not plain.
//   last   = digits not followed by a digit: each number's last digit, whose value
//            is the number (the first byte's "before" belongs to the line before and
//            is left out)
//   count  = how many of the different winning numbers equal the value at some last
//
// That is the rule of numbertext.h for the one kind of field read here, one or two
// digits; any other line goes to the readable count, which follows the rule itself.
// The caller sees to it that the byte before the line and 32 bytes from its start
// can be read. This header is included by one file per instruction set; what it
// defines is instantiated there alone, so it uses nothing but the vector type and
// the compiler's builtins.
#pragma once

#include "walks.h"

#include <cstddef>
#include <cstdint>

namespace kivra::walk {

inline constexpr std::size_t kPlainLength = 32;
inline constexpr std::size_t kFields = kNumbersPerTicket;
// A byte that no value of a line's number is, for the unused places of `wanted`.
inline constexpr std::uint8_t kNoNumber = 255;

// V: kWidth bytes with load, splat, byte-wise +, -, &, |, isDigit (0xff where a byte is
// 0..9), equal (0xff where equal), tensOf (ten times a byte 0..9, 0 for the byte a
// space becomes; other bytes give anything, and only lines of digits and spaces are
// counted) and bits (bit i from byte i).
// See vector_*.h. `wanted` holds each different winning number in every byte, and
// kNoNumber where there are fewer than six.
template <class V>
[[gnu::always_inline]] inline bool countPlain(const char* line, std::size_t length, const V (&wanted)[kFields],
                                              int& count)
{
    constexpr std::size_t kPieces = kPlainLength / V::kWidth;
    if (length > kPlainLength)
        return false;
    const V zero = V::splat('0');
    const V space = V::splat(static_cast<std::uint8_t>(' ' - '0'));
    V value[kPieces];
    std::uint32_t digitBits = 0, spaceBits = 0;
    for (std::size_t k = 0; k < kPieces; ++k) {
        const V x = V::load(line + k * V::kWidth) - zero;
        const V before = V::load(line + k * V::kWidth - 1) - zero;
        digitBits |= V::isDigit(x).bits() << (k * V::kWidth);
        spaceBits |= V::equal(x, space).bits() << (k * V::kWidth);
        V tens = V::tensOf(before);
        if (k == 0)
            tens = tens & V::allButFirst();
        value[k] = x + tens;
    }
    const std::uint32_t inLine = length == kPlainLength ? ~0u : (1u << length) - 1;
    if (((digitBits | spaceBits) & inLine) != inLine)
        return false; // points, letters, anything else
    std::uint32_t digits = digitBits & inLine;
    std::uint32_t sixth = spaceBits & inLine;
    for (std::size_t k = 1; k < kFields; ++k)
        sixth &= sixth - 1;
    if (sixth != 0)
        digits &= (sixth & (0u - sixth)) - 1; // the bits below the sixth space
    if (digits & (digits << 1) & (digits << 2))
        return false;

    const std::uint32_t last = digits & ~(digits >> 1);
    int found = 0;
    for (std::size_t w = 0; w < kFields; ++w) {
        std::uint32_t at = 0;
        // Narrow vectors skip the pieces past the line's end (most lines are 14 to
        // 17 bytes); for wide ones the test would cost more than it saves.
        for (std::size_t k = 0; k < kPieces; ++k)
            if (kPieces <= 2 || k * V::kWidth < length)
                at |= V::equal(value[k], wanted[w]).bits() << (k * V::kWidth);
        found += (at & last) != 0;
    }
    count = found;
    return true;
}

// The walk across line ends: the block read 32 bytes at a time whatever the lines,
// each 32 bytes giving two bit maps, its digits and its "winning number" bytes, where
// the byte and the one before it read as a winning number; each line of at most 32
// bytes then reads its hits, winning numbers at its numbers' last digits, from a
// 64-bit window of the maps. Every number of the line that is a winning number ends
// at a hit (a leading zero, sign or point before it reads as no tens), so the hits
// are at least the line's count whatever else the line holds, and a line with fewer
// than the job reports from is passed over; the rest are counted one by one
// (countPlain, else the readable count). The first byte of a line has the line
// before it behind it: a number that ends there is read again from the byte alone.
inline constexpr std::size_t kChunk = 32;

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

struct ChunkBits {
    std::uint32_t digit = 0, hit = 0;
};

template <class V>
[[gnu::always_inline]] inline ChunkBits chunkBits(const char* at, const V (&wanted)[kFields])
{
    constexpr std::size_t kPieces = kChunk / V::kWidth;
    const V zero = V::splat('0');
    ChunkBits bits;
    for (std::size_t k = 0; k < kPieces; ++k) {
        const V x = V::load(at + k * V::kWidth) - zero;
        const V value = x + V::tensOf(V::load(at + k * V::kWidth - 1) - zero);
        V hit = V::equal(value, wanted[0]);
        for (std::size_t w = 1; w < kFields; ++w)
            hit = hit | V::equal(value, wanted[w]);
        bits.digit |= V::isDigit(x).bits() << (k * V::kWidth);
        bits.hit |= hit.bits() << (k * V::kWidth);
    }
    return bits;
}

// The maps of the block's 32 bytes from c * 32; the first and the last of a block go
// through a copy with a byte before them and spaces after the block's end.
template <class V>
[[gnu::always_inline]] inline ChunkBits chunkAt(const Job& job, std::size_t c, const V (&wanted)[kFields])
{
    const std::size_t at = c * kChunk;
    if (at >= 1 && job.size - at >= kChunk)
        return chunkBits<V>(job.text + at, wanted);
    char padded[1 + kChunk];
    std::size_t i = 0;
    padded[0] = at >= 1 ? job.text[at - 1] : ' ';
    for (; i < kChunk && at + i < job.size; ++i)
        padded[1 + i] = job.text[at + i];
    for (; i < kChunk; ++i)
        padded[1 + i] = ' ';
    return chunkBits<V>(padded + 1, wanted);
}

// The rows of the job, each passed over where its hits say it cannot be reported,
// else counted where it is plain, else by the readable count. The maps are made a
// span of chunks at a time, then the lines that end in the span read them: no branch
// on where a line ends, which no processor guesses.
template <class V>
[[gnu::always_inline]] inline void walkLines(const Job& job)
{
    V wanted[kFields];
    for (std::size_t w = 0; w < kFields; ++w)
        wanted[w] = V::splat(kNoNumber);
    std::size_t places = 0;
    for (std::uint64_t numbers = job.mask; numbers != 0 && places < kFields; numbers &= numbers - 1)
        wanted[places++] = V::splat(static_cast<std::uint8_t>(__builtin_ctzll(numbers)));
    constexpr std::size_t kSpan = 256;
    ChunkBits maps[kSpan + 1]; // maps[i + 1] of the chunk first + i; maps[0] of the one before
    std::size_t begin = job.first == 0 ? 0 : job.ends[job.first - 1];
    std::size_t row = job.first;
    while (row < job.last) {
        const std::size_t lastEnd = job.ends[job.last - 1];
        const std::size_t first = begin / kChunk;
        const std::size_t needed = lastEnd <= first * kChunk ? 1 : (lastEnd - 1) / kChunk + 1 - first;
        const std::size_t chunks = needed < kSpan ? needed : kSpan;
        maps[0] = first == 0 ? ChunkBits{} : chunkAt<V>(job, first - 1, wanted);
        for (std::size_t i = 0; i < chunks; ++i)
            maps[i + 1] = chunkAt<V>(job, first + i, wanted);
        // A line longer than the span is counted alone, with no map.
        const std::size_t spanEnd = (first + chunks) * kChunk;
        for (const std::size_t start = row; row < job.last && (job.ends[row] <= spanEnd || row == start); ++row) {
            const std::size_t end = job.ends[row];
            const std::size_t length = end - begin;
            const char* line = job.text + begin;
            if (length - 1 < kPlainLength) { // 1 to 32 bytes
                const std::size_t c = (end - 1) / kChunk - first; // its last byte's chunk in the span
                // The window's bit 0 is the byte 32 before that chunk's first.
                const unsigned at = static_cast<unsigned>(begin + kChunk - (first + c) * kChunk);
                const std::uint64_t range = ((std::uint64_t{1} << length) - 1) << at;
                const std::uint64_t digits = ((std::uint64_t{maps[c + 1].digit} << kChunk) | maps[c].digit) & range;
                const std::uint64_t last = digits & ~(digits >> 1);
                std::uint64_t hits = ((std::uint64_t{maps[c + 1].hit} << kChunk) | maps[c].hit) & last
                                     & ~(std::uint64_t{1} << at);
                // Without a branch: whether the first digit stands alone is a toss-up.
                hits |= ((job.mask >> ((line[0] - '0') & 63)) & (last >> at) & 1) << at;
                if (!atLeast(hits, job.reportFrom)) {
                    begin = end;
                    continue;
                }
            }
            int matches = 0;
            // The byte before the line and 32 from its start must lie in the block.
            if (begin == 0 || job.size - begin < kPlainLength || !countPlain<V>(line, length, wanted, matches))
                matches = countReadably(job.winning, line, length);
            if (matches >= job.reportFrom)
                report(job.done, line, length, matches);
            begin = end;
        }
    }
}

} // namespace kivra::walk
