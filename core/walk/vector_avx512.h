// SPDX-License-Identifier: MIT
// The walk's vector with AVX-512 (F, BW, VL, VBMI): 32 lanes for what the walk reads a
// line at a time, and a whole chunk of 64 bytes for its pass over the text, where each
// compare gives its bit map at once and one permute of two registers looks up every
// byte's value among the winning numbers. Included only by the file that is compiled
// for AVX-512, and run only where the processor has it.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

namespace kivra::walk::avx512 {

struct Vector {
    static constexpr std::size_t kWidth = 32;
    static constexpr bool kLooksUp = false;
    __m256i v;

    static Vector load(const char* at) { return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at))}; }
    static Vector lessZero(const char* at) { return {_mm256_sub_epi8(load(at).v, _mm256_set1_epi8('0'))}; }
    static Vector splat(std::uint8_t byte) { return {_mm256_set1_epi8(static_cast<char>(byte))}; }
    friend Vector operator&(Vector a, Vector b) { return {_mm256_and_si256(a.v, b.v)}; }
    friend Vector operator|(Vector a, Vector b) { return {_mm256_or_si256(a.v, b.v)}; }
    static Vector equal(Vector a, Vector b) { return {_mm256_cmpeq_epi8(a.v, b.v)}; }
    static Vector isDigit(Vector a)
    {
        const __m256i nine = _mm256_set1_epi8(9);
        return {_mm256_cmpeq_epi8(_mm256_max_epu8(a.v, nine), nine)};
    }
    static Vector withTens(Vector x, Vector before)
    {
        const __m256i tens = _mm256_setr_epi8(0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0, 0, 0, 0, //
                                              0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0, 0, 0, 0);
        return {_mm256_add_epi8(x.v, _mm256_shuffle_epi8(tens, before.v))};
    }
    [[nodiscard]] std::uint32_t bits() const { return static_cast<std::uint32_t>(_mm256_movemask_epi8(v)); }

    // This week's numbers, bit n for the winning number n. Kept as the bits, not as a
    // register: a 64-byte value on the stack is not aligned where the system's own
    // stack is aligned to 16 bytes only (64-bit Windows).
    struct Winning {
        std::uint64_t mask;
    };
    // The 64 bytes from `at` (at[-1] and at[64] readable): where a winning number
    // ends, and where a newline is.
    struct Chunk {
        std::uint64_t winningEnds, newlines;
    };
    static Chunk chunk(const char* at, const Winning& winning)
    {
        const __m512i zero = _mm512_set1_epi8('0'), nine = _mm512_set1_epi8(9);
        const __m512i bytes = _mm512_loadu_si512(at);
        const __m512i x = _mm512_sub_epi8(bytes, zero);
        const __m512i before = _mm512_sub_epi8(_mm512_loadu_si512(at - 1), zero);
        const __m512i after = _mm512_sub_epi8(_mm512_loadu_si512(at + 1), zero);
        // Where a digit is, and the byte after it is none: a number ends there.
        const __mmask64 ends = _kandn_mask64(_mm512_cmple_epu8_mask(after, nine), _mm512_cmple_epu8_mask(x, nine));
        // A digit's tens from the byte before it: a byte with its high bit set (a space
        // less '0' is 0xf0, a newline 0xda) finds 0, as do ':' to '?'.
        const __m512i tens = _mm512_shuffle_epi8(_mm512_set4_epi32(0, 0x5a50, 0x463c3228, 0x1e140a00), before);
        // Below 100 where x is a digit: the winning values as a table of 128 bytes, all
        // ones at each.
        const __m512i value = _mm512_add_epi8(x, tens);
        const __m512i found = _mm512_permutex2var_epi8(_mm512_movm_epi8(static_cast<__mmask64>(winning.mask)), value,
                                                       _mm512_setzero_si512());
        return {_cvtmask64_u64(_mm512_mask_test_epi8_mask(ends, found, found)),
                _cvtmask64_u64(_mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n')))};
    }
};

} // namespace kivra::walk::avx512
