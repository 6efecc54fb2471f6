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
#include <cstdio>
#include <cstdlib>
#include <string>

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

// What the processor must have for a path: each extension its file is built for, from
// the build's one list of them.
struct CpuNeed {
    std::string_view name;
    bool (*has)();
};
#if defined(KIVRA_WALK_X86)
#define KIVRA_CPU_HAS(extension)                                                                                       \
    CpuNeed                                                                                                            \
    {                                                                                                                  \
        extension, [] { return bool(__builtin_cpu_supports(extension)); }                                              \
    }
constexpr CpuNeed kAvx2Needs[] = {KIVRA_AVX2_NEEDS};
#if defined(KIVRA_AVX512_NEEDS)
constexpr CpuNeed kAvx512Needs[] = {KIVRA_AVX512_NEEDS};
#endif
#undef KIVRA_CPU_HAS
#endif

struct PathNeeds {
    WalkPath path;
    const CpuNeed* begin;
    const CpuNeed* end;
};

// Every path of the build, the widest last, with what each needs.
std::vector<PathNeeds> pathsBuilt()
{
    std::vector<PathNeeds> paths{{WalkPath::Portable, nullptr, nullptr}};
#if defined(KIVRA_WALK_X86)
    paths.push_back({WalkPath::Sse2, nullptr, nullptr});
    paths.push_back({WalkPath::Avx2, std::begin(kAvx2Needs), std::end(kAvx2Needs)});
#if defined(KIVRA_AVX512_NEEDS)
    paths.push_back({WalkPath::Avx512, std::begin(kAvx512Needs), std::end(kAvx512Needs)});
#endif
#endif
    return paths;
}

bool runsHere(WalkPath path)
{
    const std::vector<WalkPath> here = WalkPathsHere();
    return std::find(here.begin(), here.end(), path) != here.end();
}

WalkPath chosenPath()
{
    if (const char* named = std::getenv("KIVRA_WALK_PATH")) {
        std::string error;
        if (const std::optional<WalkPath> path = WalkPathAsked(named, error))
            return *path;
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(EXIT_FAILURE);
    }
    return WalkPathsHere().back();
}

std::optional<WalkPath> forced;

std::size_t walkOn(WalkPath path, const walk::Job& job)
{
    switch (path) {
#if defined(KIVRA_WALK_X86)
#if defined(KIVRA_AVX512_NEEDS)
    case WalkPath::Avx512: return walk::walkAvx512(job);
#endif
    case WalkPath::Avx2: return walk::walkAvx2(job);
    case WalkPath::Sse2: return walk::walkSse2(job);
#endif
    default: return walk::walkPortable(job);
    }
}

} // namespace

WinningNumbers::WinningNumbers(const NumberTexts& winning)
    : texts_(winning)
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
    case WalkPath::Avx512: return "avx512";
    }
    return "";
}

std::optional<WalkPath> WalkPathNamed(std::string_view name)
{
    for (const WalkPath path : {WalkPath::Portable, WalkPath::Sse2, WalkPath::Avx2, WalkPath::Avx512})
        if (WalkPathName(path) == name)
            return path;
    return std::nullopt;
}

std::vector<std::string_view> WalkPathExtensions(WalkPath path)
{
    std::vector<std::string_view> names;
    for (const PathNeeds& built : pathsBuilt())
        if (built.path == path)
            for (const CpuNeed* need = built.begin; need != built.end; ++need)
                names.push_back(need->name);
    return names;
}

std::vector<WalkPath> WalkPathsBuilt()
{
    std::vector<WalkPath> paths;
    for (const PathNeeds& built : pathsBuilt())
        paths.push_back(built.path);
    return paths;
}

std::vector<WalkPath> WalkPathsHere()
{
    std::vector<WalkPath> paths;
    for (const PathNeeds& built : pathsBuilt())
        if (std::all_of(built.begin, built.end, [](const CpuNeed& need) { return need.has(); }))
            paths.push_back(built.path);
    return paths;
}

std::optional<WalkPath> WalkPathAsked(std::string_view name, std::string& error)
{
    std::string known;
    for (const WalkPath path : WalkPathsHere())
        known.append(known.empty() ? "" : ", ").append(WalkPathName(path));
    const std::optional<WalkPath> path = WalkPathNamed(name);
    if (path && runsHere(*path))
        return path;
    error = "KIVRA_WALK_PATH=" + std::string(name);
    const std::vector<WalkPath> built = WalkPathsBuilt();
    if (!path)
        error += " names no walk path";
    else if (std::find(built.begin(), built.end(), *path) == built.end())
        error += ": this build has no such path";
    else
        error += ": this processor lacks an extension the path needs";
    error += "; the paths here are " + known;
    return std::nullopt;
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
    const bool newlineFree = lines.newlinesEndLines();
    const auto keep = [&](std::size_t row, int matches) {
        if (matches >= reportFrom) {
            done.results.appendWritten([&](std::string& text) { AppendResultLine(text, lines.line(row), matches); },
                                       newlineFree);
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
        const walk::Job job{lines.text().data(),
                            lines.text().size(),
                            lines.ends().data(),
                            from,
                            std::min(last, from + found.size()),
                            *winning.mask(),
                            reportFrom,
                            lines.newlinesEndLines(),
                            found.data()};
        const std::size_t listed = walkOn(path, job);
        for (std::size_t i = 0; i < listed; ++i) {
            const std::size_t row = from + found[i].row;
            keep(row, found[i].matches >= 0 ? found[i].matches : winning.count(lines.line(row)));
        }
    }
}

void CheckLines(const Lines& lines, std::size_t first, std::size_t steps, const WinningNumbers& winning,
                CheckedBlocks& done, int reportFrom)
{
    if (first >= lines.size())
        return;
    const std::size_t last = first + std::min(steps, lines.size() - first);
    for (std::size_t row = first; row < last;) {
        if (done.results.empty() || done.results.back().size() >= kListBlockLines) {
            Lines block;
            // A block's worth of the lines so far, an eighth more.
            if (done.resultCount > 0) {
                std::size_t bytes = 0;
                for (const Lines& full : done.results)
                    bytes += full.text().size();
                block.reserve(bytes / done.resultCount * kListBlockLines / 8 * 9, kListBlockLines);
            }
            done.results.push_back(std::move(block));
        }
        // A line gives one result at most: so many lines fill the block at most.
        CheckedLines part;
        part.results = std::move(done.results.back());
        const std::size_t before = part.results.size();
        const std::size_t count = std::min(kListBlockLines - before, last - row);
        CheckLines(lines, row, count, winning, part, reportFrom);
        if (part.results.size() > before)
            done.lastResultCount = part.lastResultCount;
        done.resultCount += part.results.size() - before;
        done.results.back() = std::move(part.results);
        done.checked += count;
        row += count;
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
