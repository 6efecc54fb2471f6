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

    // The one-pass count of the walk is the readable count, on every line, read
    // alone or in wide steps with more of a block after it.
    const kivra::WinningNumbers fast(winning);
    require(fast.count(ticketLine) == count, "the walk's count is CountMatches");
    const std::string block = std::string(ticketLine) + std::string(input) + std::string(32, '7');
    const std::size_t ends[] = {ticketLine.size()};
    const auto walked = kivra::CheckLines({block, ends}, 0, 1, fast);
    require(walked.checked == 1, "the walk checks the one line");
    require(walked.results().size() == (count >= kivra::kReportThreshold ? 1u : 0u),
            "the walk reports a line from three matches on");
    require(walked.results().size() == 0 || walked.results().line(0) == result,
            "the walk's result line is FormatResultLine's");
    // The same line second in a block, after a line that ends in a digit: the walk
    // reads the byte before a line with it, and that byte is not the line's.
    const std::string second = "9" + block;
    const std::size_t secondEnds[] = {1, 1 + ticketLine.size()};
    const auto walkedSecond = kivra::CheckLines({second, secondEnds}, 1, 1, fast);
    require(walkedSecond.checked == 1 && walkedSecond.resultText == walked.resultText,
            "the walk counts a line the same wherever it stands in its block");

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
