// SPDX-License-Identifier: MIT
// The walk of one block on each path, in plain types: the file built for AVX2 must
// share no inline code with the rest of the program, which runs on every processor.
#pragma once

#include "ticket.h"

#include <cstddef>
#include <cstdint>

namespace kivra::walk {

// A line the walk could not pass over: its row from the job's first, and its count
// where the walk could tell it, else -1 for the readable count to tell.
struct Candidate {
    std::uint32_t row;
    int matches;
};

struct Job {
    const char* text;          // a newline, then the block's lines, each followed by a newline
    std::size_t size;          // of text
    const std::uint32_t* ends; // each line's newline
    std::size_t first, last;   // the rows to check
    std::uint64_t mask;        // bit n for each winning whole number n, all of them below 64
    int reportFrom;            // the matches from which a line's result is kept
    bool newlinesEndLines;     // no line holds a newline of its own
    Candidate* found;          // room for last - first of them
};

// Each returns how many lines it listed in job.found, in order; it calls nothing.
std::size_t walkPortable(const Job& job);
std::size_t walkSse2(const Job& job);
std::size_t walkAvx2(const Job& job);
std::size_t walkAvx512(const Job& job);

} // namespace kivra::walk
