// SPDX-License-Identifier: MIT
// The readable count, the choice of the walk's path, and what the walk lists,
// counted and written.
#include "linecheck.h"

#include "numbertext.h"
#include "walk/walks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <cstdlib>

namespace kivra {

namespace {

// The whole numbers below 64 that the line's fields name, as bits. The fields are
// those of ParseTicketLine: split at each space, the sixth ending at its first
// space and the rest of the line dropped. A field of one or two digits, nearly every
// field of a list, is read on the spot; any other by the rule.
std::uint64_t maskOf(std::string_view line)
{
    const auto digit = [](char c) { return static_cast<unsigned>(static_cast<unsigned char>(c) - '0'); };
    std::uint64_t mask = 0;
    std::size_t at = 0;
    for (std::size_t fields = 0; fields < kNumbersPerTicket; ++fields) {
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ')
            ++end;
        const std::string_view field = line.substr(at, end - at);
        if (field.size() == 1 && digit(field[0]) < 10) {
            mask |= std::uint64_t{1} << digit(field[0]);
        } else if (field.size() == 2 && digit(field[0]) < 10 && digit(field[1]) < 10) {
            const unsigned value = digit(field[0]) * 10 + digit(field[1]);
            mask |= value < NumberReader::kLarge ? std::uint64_t{1} << value : 0;
        } else if (const NumberReader number = ReadNumberText(field);
                   number.isWhole() && number.value() < NumberReader::kLarge) {
            mask |= std::uint64_t{1} << number.value();
        }
        if (end >= line.size())
            break;
        at = end + 1;
    }
    return mask;
}

#if defined(KIVRA_WALK_X86)
// What the processor must have for the AVX2 walk: each extension the file is built
// for, from the build's one list of them.
struct CpuNeed {
    std::string_view name;
    bool (*has)();
};
#define KIVRA_CPU_HAS(extension) CpuNeed{extension, [] { return bool(__builtin_cpu_supports(extension)); }}
constexpr CpuNeed kAvx2Needs[] = {KIVRA_AVX2_NEEDS};
#undef KIVRA_CPU_HAS
#endif

bool runsHere(WalkPath path)
{
    const std::vector<WalkPath> here = WalkPathsHere();
    return std::find(here.begin(), here.end(), path) != here.end();
}

WalkPath chosenPath()
{
    const std::vector<WalkPath> here = WalkPathsHere();
    if (const char* named = std::getenv("KIVRA_WALK_PATH"))
        for (const WalkPath path : here)
            if (WalkPathName(path) == named)
                return path;
    return here.back();
}

std::optional<WalkPath> forced;

std::size_t walkOn(WalkPath path, const walk::Job& job)
{
    switch (path) {
#if defined(KIVRA_WALK_X86)
    case WalkPath::Avx2: return walk::walkAvx2(job);
    case WalkPath::Sse2: return walk::walkSse2(job);
#endif
    default: return walk::walkPortable(job);
    }
}

} // namespace

WinningNumbers::WinningNumbers(const NumberTexts& winning) : texts_(winning)
{
    for (const auto& text : winning) {
        const NumberReader number = ReadNumberText(text);
        if (!number.isWhole())
            continue;
        // A winning whole number of 64 or more has no bit: lines are then counted
        // the long way, which compares numbers of any length.
        if (number.value() >= NumberReader::kLarge)
            small_ = false;
        else
            mask_ |= std::uint64_t{1} << number.value();
    }
}

int WinningNumbers::count(std::string_view line) const
{
    if (!small_)
        return CountMatches(ParseTicketLine(line), texts_);
    return std::popcount(maskOf(line) & mask_);
}

std::optional<std::uint64_t> WinningNumbers::mask() const
{
    return small_ ? std::optional(mask_) : std::nullopt;
}

std::string_view WalkPathName(WalkPath path)
{
    switch (path) {
    case WalkPath::Portable: return "portable";
    case WalkPath::Sse2: return "sse2";
    case WalkPath::Avx2: return "avx2";
    }
    return "";
}

std::vector<std::string_view> Avx2Extensions()
{
    std::vector<std::string_view> names;
#if defined(KIVRA_WALK_X86)
    for (const CpuNeed& need : kAvx2Needs)
        names.push_back(need.name);
#endif
    return names;
}

std::vector<WalkPath> WalkPathsHere()
{
    std::vector<WalkPath> paths{WalkPath::Portable};
#if defined(KIVRA_WALK_X86)
    paths.push_back(WalkPath::Sse2);
    if (std::all_of(std::begin(kAvx2Needs), std::end(kAvx2Needs), [](const CpuNeed& need) { return need.has(); }))
        paths.push_back(WalkPath::Avx2);
#endif
    return paths;
}

WalkPath CurrentWalkPath()
{
    static const WalkPath usual = chosenPath();
    return forced.value_or(usual);
}

void ForceWalkPath(std::optional<WalkPath> path)
{
    forced = path && runsHere(*path) ? path : std::nullopt;
}

void CheckLines(const Lines& lines, std::size_t first, std::size_t steps, const WinningNumbers& winning,
                CheckedLines& done, int reportFrom)
{
    if (first >= lines.size())
        return;
    const std::size_t last = first + std::min(steps, lines.size() - first);
    done.checked += last - first;
    const auto keep = [&](std::size_t row, int matches) {
        if (matches >= reportFrom) {
            done.results.appendWritten([&](std::string& text) { AppendResultLine(text, lines.line(row), matches); });
            done.lastResultCount = matches;
        }
    };
    // Lines of more than 4 GiB, and winning numbers of 64 or more, are read one by one.
    if (!lines.narrow() || !winning.mask()) {
        for (std::size_t row = first; row < last; ++row)
            keep(row, winning.count(lines.line(row)));
        return;
    }
    // The walk lists the lines it cannot pass over, a list's block at a time, and
    // calls nothing; what it lists is counted and written here.
    std::array<walk::Candidate, kListBlockLines> found;
    const WalkPath path = CurrentWalkPath();
    for (std::size_t from = first; from < last; from += found.size()) {
        const walk::Job job{
            lines.text().data(), lines.text().size(), lines.ends().data(), from, std::min(last, from + found.size()),
            *winning.mask(),     reportFrom,          found.data()};
        const std::size_t listed = walkOn(path, job);
        for (std::size_t i = 0; i < listed; ++i) {
            const std::size_t row = from + found[i].row;
            keep(row, found[i].matches >= 0 ? found[i].matches : winning.count(lines.line(row)));
        }
    }
}

CheckedLines CheckLines(const Lines& lines, std::size_t first, std::size_t steps, const WinningNumbers& winning,
                        int reportFrom)
{
    CheckedLines done;
    CheckLines(lines, first, steps, winning, done, reportFrom);
    return done;
}

} // namespace kivra
