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
    friend Vector operator&(Vector a, Vector b) { return {a.v & b.v}; }
    friend Vector operator|(Vector a, Vector b) { return {a.v | b.v}; }
    static Vector andNot(Vector a, Vector b) { return {a.v & ~b.v}; }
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
    // Ten times the digits before, the rest made 0 (no byte exceeds 90), added to the
    // low seven bits of x: no sum reaches the byte above.
    static Vector withTens(Vector x, Vector before)
    {
        const std::uint64_t digits = fromHighBits(isDigit(before).v & kHigh);
        return {(x.v & ~kHigh) + (before.v & digits) * 10};
    }
    // Where a number ends in the 32 bytes from `at`: a digit not followed by one.
    // `at[32]` must be readable.
    static std::uint32_t numberEnds(const char* at)
    {
        constexpr std::size_t kPieces = 4;
        std::uint32_t digits = 0;
        for (std::size_t k = 0; k < kPieces; ++k)
            digits |= Vector{isDigit(lessZero(at + k * kWidth)).v & kHigh}.bits() << (k * kWidth);
        const bool nextIsDigit = static_cast<unsigned char>(at[kPieces * kWidth] ^ '0') < 10;
        return digits & ~((digits >> 1) | (std::uint32_t{nextIsDigit} << (kPieces * kWidth - 1)));
    }
    [[nodiscard]] std::uint32_t bits() const
    {
        return static_cast<std::uint32_t>((((v & kHigh) >> 7) * 0x0102040810204080) >> 56);
    }

private:
    // 0x80 in a byte becomes 0xff: 0x100 - 0x01 there, with no borrow between bytes.
    static std::uint64_t fromHighBits(std::uint64_t high) { return (high << 1) - (high >> 7); }
    static std::uint64_t inOrder(std::uint64_t bytes)
    {
        if constexpr (std::endian::native == std::endian::big)
            return __builtin_bswap64(bytes);
        return bytes;
    }
};

} // namespace kivra::walk::portable
