// SPDX-License-Identifier: MIT
// The walk's vector of 32 bytes, with AVX2. Included only by the file that is
// compiled for AVX2, and run only where the processor has it.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

namespace kivra::walk::avx2 {

struct Vector {
    static constexpr std::size_t kWidth = 32;
    static constexpr bool kLooksUp = false; // six compares a lane cost little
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
    // x plus one lookup: digits 0..9 find their tens; a byte with its high bit set
    // (a space less '0' is 0xf0, a newline 0xda) finds 0.
    static Vector withTens(Vector x, Vector before)
    {
        const __m256i tens = _mm256_setr_epi8(0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0, 0, 0, 0, //
                                              0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0, 0, 0, 0);
        return {_mm256_add_epi8(x.v, _mm256_shuffle_epi8(tens, before.v))};
    }
    [[nodiscard]] std::uint32_t bits() const { return static_cast<std::uint32_t>(_mm256_movemask_epi8(v)); }
};

} // namespace kivra::walk::avx2
