// SPDX-License-Identifier: MIT
#include "linecheck.h"

#include <algorithm>
#include <bit>

namespace kivra {

namespace {

constexpr std::uint32_t kTooLarge = 64; // whole numbers from here on have no bit

// One field read character by character, as CountMatches reads a number text: a
// number holds digits and at most one "."; a whole number has nothing but zeros
// after the point. The value stops growing once it is too large for a bit.
struct FieldReader {
    std::uint32_t value = 0;
    bool digits = false, point = false, broken = false;

    void add(char c)
    {
        const auto d = static_cast<std::uint32_t>(static_cast<unsigned char>(c) - '0');
        const bool digit = d < 10;
        value = digit && !point ? std::min(value * 10 + d, kTooLarge) : value;
        broken |= (digit && point && d != 0) || (c == '.' && point) || (!digit && c != '.');
        point |= c == '.';
        digits |= digit;
    }
    [[nodiscard]] bool whole() const { return digits && !broken; }
    // The field's bit, or none for a field that names no whole number below 64.
    [[nodiscard]] std::uint64_t bit() const
    {
        return std::uint64_t{whole() && value < kTooLarge} << (value & 63);
    }
};

// The whole numbers below 64 that the line's fields name, as bits. The fields are
// those of ParseTicketLine: split at each space, the sixth ending at its first
// space and the rest of the line dropped.
std::uint64_t maskOf(std::string_view line)
{
    std::uint64_t mask = 0;
    FieldReader field;
    std::size_t fields = 0;
    for (const char c : line) {
        if (c != ' ') {
            field.add(c);
            continue;
        }
        mask |= field.bit();
        field = {};
        if (++fields == kNumbersPerTicket)
            return mask;
    }
    return mask | field.bit();
}

} // namespace

WinningNumbers::WinningNumbers(const NumberTexts& winning) : texts_(winning)
{
    for (const auto& text : winning) {
        FieldReader field;
        for (const char c : text)
            field.add(c);
        mask_ |= field.bit();
        // A winning whole number of 64 or more has no bit: lines are then counted
        // the long way, which compares numbers of any length.
        if (field.whole() && field.value >= kTooLarge)
            small_ = false;
    }
}

int WinningNumbers::count(std::string_view line) const
{
    if (!small_)
        return CountMatches(ParseTicketLine(line), texts_);
    return std::popcount(maskOf(line) & mask_);
}

CheckedLines CheckLines(const LineBlock& lines, std::size_t first, std::size_t steps,
                        const WinningNumbers& winning)
{
    CheckedLines done;
    if (first >= lines.size())
        return done;
    const std::size_t last = first + std::min(steps, lines.size() - first);
    for (std::size_t row = first; row < last; ++row) {
        const std::string_view line = lines.line(row);
        const int count = winning.count(line);
        if (count >= kReportThreshold)
            done.results.push_back(FormatResultLine(line, count));
    }
    done.checked = last - first;
    return done;
}

} // namespace kivra
