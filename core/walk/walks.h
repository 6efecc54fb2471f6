// SPDX-License-Identifier: MIT
// The walk of one block on each path, in plain types: the file built for AVX2 must
// share no inline code with the rest of the program, which runs on every processor.
#pragma once

#include "ticket.h"

#include <cstddef>
#include <cstdint>

namespace kivra {
class WinningNumbers;
struct CheckedLines;
} // namespace kivra

namespace kivra::walk {

struct Job {
    const char* text;          // a newline, then the block's lines, each followed by a newline
    std::size_t size;          // of text
    const std::uint32_t* ends; // each line's newline
    std::size_t first, last; // the rows to check
    std::uint64_t mask;     // bit n for each winning whole number n, all of them below 64
    int reportFrom;         // the matches from which a line's result is kept
    const WinningNumbers& winning;
    CheckedLines& done;
};

// What the walks call for a line they do not read themselves, and for a line whose
// result is kept.
[[nodiscard]] int countReadably(const WinningNumbers& winning, const char* line, std::size_t length);
void report(CheckedLines& done, const char* line, std::size_t length, int matches);

void walkPortable(const Job& job);
void walkSse2(const Job& job);
void walkAvx2(const Job& job);

} // namespace kivra::walk
