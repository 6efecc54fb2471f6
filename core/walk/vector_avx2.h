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
    __m256i v;

    static Vector load(const char* at) { return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at))}; }
    void store(std::uint8_t* at) const { _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v); }
    static Vector splat(std::uint8_t byte) { return {_mm256_set1_epi8(static_cast<char>(byte))}; }
    friend Vector operator+(Vector a, Vector b) { return {_mm256_add_epi8(a.v, b.v)}; }
    friend Vector operator-(Vector a, Vector b) { return {_mm256_sub_epi8(a.v, b.v)}; }
    friend Vector operator&(Vector a, Vector b) { return {_mm256_and_si256(a.v, b.v)}; }
    static Vector equal(Vector a, Vector b) { return {_mm256_cmpeq_epi8(a.v, b.v)}; }
    static Vector isDigit(Vector a)
    {
        const __m256i nine = _mm256_set1_epi8(9);
        return {_mm256_cmpeq_epi8(_mm256_max_epu8(a.v, nine), nine)};
    }
    static Vector timesTen(Vector a)
    {
        const __m256i twice = _mm256_add_epi8(a.v, a.v);
        const __m256i four = _mm256_add_epi8(twice, twice);
        return {_mm256_add_epi8(_mm256_add_epi8(four, four), twice)};
    }
    static Vector allButFirst()
    {
        return {_mm256_setr_epi8(0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, //
                                 -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1)};
    }
    [[nodiscard]] std::uint32_t bits() const { return static_cast<std::uint32_t>(_mm256_movemask_epi8(v)); }
};

} // namespace kivra::walk::avx2
