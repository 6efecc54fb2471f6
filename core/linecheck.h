// SPDX-License-Identifier: MIT
// Auto Check's walk down the lines of a list: each line counted in one pass over its
// bytes, and the result line of each winner.
#pragma once

#include "lines.h"
#include "ticket.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kivra {

struct CheckedLines {
    std::size_t checked = 0; // lines checked, from the first on
    // The result line of each line from kReportThreshold matches on, in order.
    Lines results;
    // The match count of the last of them, for telling what a check found.
    int lastResultCount = 0;
};

// This week's numbers, made ready to count many lines against.
class WinningNumbers {
public:
    explicit WinningNumbers(const NumberTexts& winning);

    // The readable count: the same as CountMatches(ParseTicketLine(line), winning),
    // without splitting the line, each field read once into a set of bits.
    [[nodiscard]] int count(std::string_view line) const;

    // Bit n for each winning whole number n, where all of them are below 64.
    [[nodiscard]] std::optional<std::uint64_t> mask() const;

private:
    NumberTexts texts_;
    std::uint64_t mask_ = 0;
    bool small_ = true; // every winning whole number is below 64, so the mask is all
};

// The ways the walk can go, each with the same result: a portable one, and those with
// the wider instructions of some processors.
enum class WalkPath { Portable, Sse2, Avx2, Avx512 };

[[nodiscard]] std::string_view WalkPathName(WalkPath path);
// The path of that name ("portable", "sse2", "avx2", "avx512"), whether or not this
// build or processor has it; none for any other name.
[[nodiscard]] std::optional<WalkPath> WalkPathNamed(std::string_view name);
// The paths this build has, and those of them this processor can run, the widest last.
[[nodiscard]] std::vector<WalkPath> WalkPathsBuilt();
[[nodiscard]] std::vector<WalkPath> WalkPathsHere();
// The extensions the processor must have for a path, as its check asks for them (none
// for a path that every processor of the build's kind runs, or that the build lacks).
[[nodiscard]] std::vector<std::string_view> WalkPathExtensions(WalkPath path);
// What KIVRA_WALK_PATH asks for, where it is set: the path it names, or none (with
// why in `error`) where it names no path this processor can run.
[[nodiscard]] std::optional<WalkPath> WalkPathAsked(std::string_view name, std::string& error);
// The path the walk takes: the widest there is, unless KIVRA_WALK_PATH names another
// or ForceWalkPath has. A KIVRA_WALK_PATH that names no path this processor runs ends
// the program with a message that says so, rather than checking on another path.
[[nodiscard]] WalkPath CurrentWalkPath();
// For tests and benchmarks: a path this processor can run, or none for the usual one.
void ForceWalkPath(std::optional<WalkPath> path);

// The same check with its results kept as a list keeps its lines: in blocks of at most
// kListBlockLines, each given room for a block's worth from the count so far. No text
// grows by doubling, nor grows past what the heap gives back and hands out again, and
// a list takes the blocks as they are (LineListModel::append).
struct CheckedBlocks {
    std::size_t checked = 0;
    std::vector<Lines> results;
    std::size_t resultCount = 0; // lines in all the blocks
    int lastResultCount = 0;
};

// Checks up to `steps` lines from row `first` on, fewer where the lines end, and
// keeps the result line of each with `reportFrom` matches or more (Auto Check's
// three; 0 for every line, as the tests compare the counts).
[[nodiscard]] CheckedLines CheckLines(const Lines& lines, std::size_t first, std::size_t steps,
                                      const WinningNumbers& winning, int reportFrom = kReportThreshold);
// The same, added to what `done` holds: for lines kept in several blocks.
void CheckLines(const Lines& lines, std::size_t first, std::size_t steps, const WinningNumbers& winning,
                CheckedLines& done, int reportFrom = kReportThreshold);
// The same, its results added to the blocks `done` holds.
void CheckLines(const Lines& lines, std::size_t first, std::size_t steps, const WinningNumbers& winning,
                CheckedBlocks& done, int reportFrom = kReportThreshold);

} // namespace kivra
