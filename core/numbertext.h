// SPDX-License-Identifier: MIT
// What a number text is: the one rule that the range warnings, the match count and
// Auto Check's walk all follow.
//
// A number text is digits with at most one "." as the decimal point, and at least
// one digit: "5", "05", "5.", ".5" and "5.0" are numbers; "", ".", "..", "5.5.",
// signs, spaces and letters are not. It names a whole number where no digit but 0
// follows the point: "5", "05", "5." and "5.00" all name 5, ".5" names none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kivra {

// The rule, read one character at a time, so that a text is read once wherever it
// stands (a box, a field of a ticket line).
class NumberReader {
public:
    // Small values are kept exactly; from here on only that the value is this large.
    static constexpr std::uint32_t kLarge = 64;

    constexpr void add(char c)
    {
        const auto d = static_cast<std::uint32_t>(static_cast<unsigned char>(c) - '0');
        const bool digit = d < 10;
        if (c == '.') {
            broken_ |= point_ != kNone;
            point_ = length_;
        } else if (!digit) {
            broken_ = true;
        } else if (point_ != kNone) {
            fraction_ |= d != 0; // a digit after the point, other than 0
        } else {
            if (d != 0 && significant_ == kNone)
                significant_ = length_;
            value_ = value_ * 10 + d < kLarge ? value_ * 10 + d : kLarge;
        }
        digits_ |= digit;
        ++length_;
    }

    [[nodiscard]] constexpr bool isNumber() const { return digits_ && !broken_; }
    [[nodiscard]] constexpr bool isWhole() const { return isNumber() && !fraction_; }
    // The whole number, where it is below kLarge; kLarge for any larger one.
    [[nodiscard]] constexpr std::uint32_t value() const { return value_; }
    // Where the digits before the point end: the point, or the text's end.
    [[nodiscard]] constexpr std::size_t integerEnd() const { return point_ == kNone ? length_ : point_; }
    // Where the digits before the point start, leading zeros left out (integerEnd()
    // for a number of nothing but zeros there).
    [[nodiscard]] constexpr std::size_t significantBegin() const
    {
        return significant_ == kNone || significant_ > integerEnd() ? integerEnd() : significant_;
    }

private:
    static constexpr std::size_t kNone = ~std::size_t{0};
    std::uint32_t value_ = 0;
    std::size_t length_ = 0, point_ = kNone, significant_ = kNone;
    bool digits_ = false, broken_ = false, fraction_ = false;
};

[[nodiscard]] constexpr NumberReader ReadNumberText(std::string_view text)
{
    NumberReader reader;
    for (const char c : text)
        reader.add(c);
    return reader;
}

} // namespace kivra
