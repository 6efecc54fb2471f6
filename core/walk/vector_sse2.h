// SPDX-License-Identifier: MIT
// The walk's vector of 16 bytes, with SSE2, which every x86-64 processor has.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

namespace kivra::walk::sse2 {

struct Vector {
    static constexpr std::size_t kWidth = 16;
    static constexpr bool kLooksUp = false; // six compares a lane cost little
    __m128i v;

    static Vector load(const char* at) { return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))}; }
    static Vector lessZero(const char* at) { return {_mm_sub_epi8(load(at).v, _mm_set1_epi8('0'))}; }
    static Vector splat(std::uint8_t byte) { return {_mm_set1_epi8(static_cast<char>(byte))}; }
    friend Vector operator&(Vector a, Vector b) { return {_mm_and_si128(a.v, b.v)}; }
    friend Vector operator|(Vector a, Vector b) { return {_mm_or_si128(a.v, b.v)}; }
    static Vector equal(Vector a, Vector b) { return {_mm_cmpeq_epi8(a.v, b.v)}; }
    static Vector isDigit(Vector a)
    {
        const __m128i nine = _mm_set1_epi8(9);
        return {_mm_cmpeq_epi8(_mm_max_epu8(a.v, nine), nine)};
    }
    // x plus ten times each digit before, in 16-bit steps: a digit's tens (at most
    // 90) never reach the byte above, and the other bytes are made 0 first.
    static Vector withTens(Vector x, Vector before)
    {
        const __m128i digits = _mm_and_si128(before.v, isDigit(before).v);
        return {_mm_add_epi8(x.v, _mm_mullo_epi16(digits, _mm_set1_epi16(10)))};
    }
    [[nodiscard]] std::uint32_t bits() const { return static_cast<std::uint32_t>(_mm_movemask_epi8(v)); }
};

} // namespace kivra::walk::sse2
