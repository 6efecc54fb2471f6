// SPDX-License-Identifier: MIT
// libFuzzer target for the ticket check: the split, the count and the result line
// together, with their properties checked on every input.
#include "linecheck.h"
#include "ticket.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The input is a ticket line, a line feed, and the winning numbers as a line.
    const std::size_t feed = input.find('\n');
    const std::string_view ticketLine = input.substr(0, feed);
    const std::string_view winningLine = feed == std::string_view::npos ? std::string_view{} : input.substr(feed + 1);
    const kivra::NumberTexts ticket = kivra::ParseTicketLine(ticketLine);
    const kivra::NumberTexts winning = kivra::ParseTicketLine(winningLine);
    for (const auto& text : ticket)
        (void)kivra::NumberValue(text);

    const int count = kivra::CountMatches(ticket, winning);
    constexpr int most = static_cast<int>(kivra::kNumbersPerTicket);
    require(count >= 0 && count <= most, "the count is 0 to the numbers of a ticket");
    require(kivra::CountMatches(winning, ticket) == count, "the count is symmetric");
    require(kivra::CountMatches(ticket, ticket) <= most, "a ticket against itself is 0 to the numbers of a ticket");
    const std::string result = kivra::FormatResultLine(ticketLine, count);

    // The readable count and the walk on each of its paths give CountMatches' count,
    // wherever the line stands: first in its block, after a line that ends in a digit
    // (the walk reads the bytes around a line), and with more of the block after it;
    // at each threshold the walk passes over the line only when its count is below.
    const kivra::WinningNumbers fast(winning);
    require(fast.count(ticketLine) == count, "the readable count is CountMatches");
    const std::string sevens(32, '7');
    kivra::Lines lines;
    for (const std::string_view line : {std::string_view("9"), ticketLine, input, std::string_view(sevens)})
        lines.append(line);
    for (const kivra::WalkPath path : kivra::WalkPathsHere()) {
        kivra::ForceWalkPath(path);
        const auto second = kivra::CheckLines(lines, 1, 1, fast, 0);
        require(second.checked == 1 && second.results.size() == 1 && second.results.line(0) == result,
                "the walk's count and result line are CountMatches' and FormatResultLine's");
        for (int from = 1; from <= most; ++from)
            require(kivra::CheckLines(lines, 1, 1, fast, from).results.size() == (count >= from ? 1u : 0u),
                    "the walk reports a line from its threshold on");
        kivra::Lines alone;
        alone.append(ticketLine);
        const auto single = kivra::CheckLines(alone, 0, 1, fast, 0).results;
        require(single.size() == 1 && single.line(0) == result, "the walk counts a line alone as in a block");
    }
    kivra::ForceWalkPath(std::nullopt);

    require(result.starts_with(ticketLine), "the result line starts with the ticket line");
    require(result.ends_with(" numbers right"), "the result line ends with \" numbers right\"");
    require(result.size() == ticketLine.size() + 3 + 1 + 14, "the result line is line, spaces, count, words");

    // Six space-free texts taken from the input join into a line that splits back.
    kivra::NumberTexts texts;
    std::size_t position = 0;
    for (auto& text : texts) {
        const std::size_t end = std::min(input.find('\n', position), input.size());
        for (std::size_t i = position; i < end; ++i)
            if (input[i] != ' ')
                text += input[i];
        position = end == input.size() ? end : end + 1;
    }
    std::array<std::string_view, kivra::kNumbersPerTicket> views;
    std::copy(texts.begin(), texts.end(), views.begin());
    const std::string joined = kivra::JoinTicketLine(views);
    require(kivra::ParseTicketLine(joined) == texts, "a joined line splits back into its texts");
    return 0;
}
