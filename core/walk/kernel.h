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

// V: kWidth bytes with load, splat, byte-wise +, -, &, isDigit (0xff where a byte is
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

// The rows of the job, each counted here where it is plain, else by the readable count.
template <class V>
[[gnu::always_inline]] inline void walkLines(const Job& job)
{
    V wanted[kFields];
    for (std::size_t w = 0; w < kFields; ++w)
        wanted[w] = V::splat(kNoNumber);
    std::size_t places = 0;
    for (std::uint64_t numbers = job.mask; numbers != 0 && places < kFields; numbers &= numbers - 1)
        wanted[places++] = V::splat(static_cast<std::uint8_t>(__builtin_ctzll(numbers)));
    std::size_t begin = job.first == 0 ? 0 : job.ends[job.first - 1];
    for (std::size_t row = job.first; row < job.last; ++row) {
        const std::size_t end = job.ends[row];
        const char* line = job.text + begin;
        int matches = 0;
        // The byte before the line and 32 from its start must lie in the block.
        if (begin == 0 || job.size - begin < kPlainLength || !countPlain<V>(line, end - begin, wanted, matches))
            matches = countReadably(job.winning, line, end - begin);
        if (matches >= job.reportFrom)
            report(job.done, line, end - begin, matches);
        begin = end;
    }
}

} // namespace kivra::walk
