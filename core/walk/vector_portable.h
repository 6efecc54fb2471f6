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
    // Six compares of eight bytes cost more than looking up the few numbers there are.
    static constexpr bool kLooksUp = true;
    static constexpr std::uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;
    std::uint64_t v;

    // Byte i of the vector is the byte at + i, whatever the processor's byte order.
    static Vector load(const char* at)
    {
        std::uint64_t bytes;
        std::memcpy(&bytes, at, sizeof bytes);
        return {inOrder(bytes)};
    }
    // XOR, not a subtraction: the digits alone become 0..9, with no borrow to mind.
    static Vector lessZero(const char* at) { return {load(at).v ^ (kOnes * '0')}; }
    static Vector splat(std::uint8_t byte) { return {kOnes * byte}; }
    // Only the high bit of each byte tells: bits() reads no other.
    static Vector equal(Vector a, Vector b)
    {
        const std::uint64_t x = a.v ^ b.v;
        return {~(((x & ~kHigh) + ~kHigh) | x)};
    }
    static Vector isDigit(Vector a)
    {
        // The high bit of (low seven bits + 118) is set from 10 on; a's own from 128 on.
        return {~(((a.v & ~kHigh) + kOnes * (0x80 - 10)) | a.v)};
    }
    [[nodiscard]] std::uint32_t bits() const
    {
        return static_cast<std::uint32_t>((((v & kHigh) >> 7) * 0x0102040810204080) >> 56);
    }

private:
    static std::uint64_t inOrder(std::uint64_t bytes)
    {
        if constexpr (std::endian::native == std::endian::big)
            return __builtin_bswap64(bytes);
        return bytes;
    }
};

} // namespace kivra::walk::portable
