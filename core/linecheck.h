// SPDX-License-Identifier: MIT
// The check walking down a block of ticket lines: the count of each line in one
// pass over its bytes, and the result line of each winner.
#pragma once

#include "ticket.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kivra {

// The lines of a list as it keeps them: one text, and where each line ends in it.
struct LineBlock {
    std::string_view text;
    std::span<const std::size_t> ends; // one past the last character of each line

    [[nodiscard]] std::size_t size() const { return ends.size(); }
    [[nodiscard]] std::string_view line(std::size_t row) const
    {
        const std::size_t begin = row == 0 ? 0 : ends[row - 1];
        return text.substr(begin, ends[row] - begin);
    }
};

struct CheckedLines {
    std::size_t checked = 0; // lines checked, from the first on
    // The result line of each line from kReportThreshold matches on, in order, kept
    // as a list keeps its lines: one text, and where each ends in it.
    std::string resultText;
    std::vector<std::size_t> resultEnds;

    [[nodiscard]] LineBlock results() const { return {resultText, resultEnds}; }
};

// This week's numbers, made ready to count many lines against.
class WinningNumbers {
public:
    explicit WinningNumbers(const NumberTexts& winning);

    // The same count as CountMatches(ParseTicketLine(line), winning), without
    // splitting the line: each of its six fields is read once into a set of bits.
    [[nodiscard]] int count(std::string_view line) const;
    // The same, where `readable` bytes from the line's start may be read (the line
    // and what follows it in its block), so that it can be read in wide steps with
    // the instructions every processor of its kind has; CheckLines may use wider ones.
    [[nodiscard]] int count(std::string_view line, std::size_t readable) const;

private:
    // The walk counts the common line inline, with the fastest instructions there are.
    friend void CheckLines(const LineBlock&, std::size_t, std::size_t, const WinningNumbers&, CheckedLines&);

    NumberTexts texts_;
    std::uint64_t mask_ = 0; // bit n: a winning text names the whole number n
    bool small_ = true;      // every winning whole number is below 64, so the mask is all
    std::array<std::uint8_t, kNumbersPerTicket> wanted_{}; // the different ones of them
    std::size_t wantedCount_ = 0;
};

// Checks up to `steps` lines from row `first` on, fewer where the block ends.
[[nodiscard]] CheckedLines CheckLines(const LineBlock& lines, std::size_t first, std::size_t steps,
                                      const WinningNumbers& winning);
// The same, added to what `done` holds: for lines kept in several blocks.
void CheckLines(const LineBlock& lines, std::size_t first, std::size_t steps, const WinningNumbers& winning,
                CheckedLines& done);

} // namespace kivra
