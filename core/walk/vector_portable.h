// SPDX-License-Identifier: MIT
// The walk's vector of 8 bytes in one 64-bit integer, for every processor: each
// operation keeps its bytes apart, so no carry or borrow crosses from one to the next.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kivra::walk::portable {

struct Vector {
    static constexpr std::size_t kWidth = 8;
    static constexpr std::uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;
    std::uint64_t v;

    // Byte i of the vector is the byte at + i, whatever the processor's byte order.
    static Vector load(const char* at)
    {
        std::uint64_t bytes;
        std::memcpy(&bytes, at, sizeof bytes);
        return {inOrder(bytes)};
    }
    static Vector splat(std::uint8_t byte) { return {kOnes * byte}; }
    friend Vector operator+(Vector a, Vector b) { return {((a.v & ~kHigh) + (b.v & ~kHigh)) ^ ((a.v ^ b.v) & kHigh)}; }
    friend Vector operator-(Vector a, Vector b) { return {((a.v | kHigh) - (b.v & ~kHigh)) ^ ((a.v ^ ~b.v) & kHigh)}; }
    friend Vector operator&(Vector a, Vector b) { return {a.v & b.v}; }
    friend Vector operator|(Vector a, Vector b) { return {a.v | b.v}; }
    static Vector equal(Vector a, Vector b)
    {
        const std::uint64_t x = a.v ^ b.v;
        return fromHighBits(~(((x & ~kHigh) + ~kHigh) | x) & kHigh);
    }
    static Vector isDigit(Vector a)
    {
        // The high bit of (low seven bits + 118) is set from 10 on; a's own from 128 on.
        return fromHighBits(~(((a.v & ~kHigh) + kOnes * (0x80 - 10)) | a.v) & kHigh);
    }
    // The digits kept, the rest made 0, then ten times each: no byte exceeds 90.
    static Vector tensOf(Vector a) { return {(a & isDigit(a)).v * 10}; }
    static Vector allButFirst() { return {~std::uint64_t{0xff}}; }
    [[nodiscard]] std::uint32_t bits() const
    {
        return static_cast<std::uint32_t>((((v & kHigh) >> 7) * 0x0102040810204080) >> 56);
    }

private:
    // 0x80 in a byte becomes 0xff: 0x100 - 0x01 there, with no borrow between bytes.
    static Vector fromHighBits(std::uint64_t high) { return {(high << 1) - (high >> 7)}; }
    static std::uint64_t inOrder(std::uint64_t bytes)
    {
        if constexpr (std::endian::native == std::endian::big)
            return __builtin_bswap64(bytes);
        return bytes;
    }
};

} // namespace kivra::walk::portable
