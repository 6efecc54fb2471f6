// SPDX-License-Identifier: MIT
// libFuzzer target for the ticket check: the split, the count and the result line
// together, with their properties checked on every input.
#include "ticket.h"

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
    require(count >= 0 && count <= 6, "the count is 0 to 6");
    require(kivra::CountMatches(winning, ticket) == count, "the count is symmetric");
    require(kivra::CountMatches(ticket, ticket) <= 6, "a ticket against itself is 0 to 6");

    const std::string result = kivra::FormatResultLine(ticketLine, count);
    require(result.starts_with(ticketLine), "the result line starts with the ticket line");
    require(result.ends_with(" numbers right"), "the result line ends with \" numbers right\"");
    require(result.size() == ticketLine.size() + 3 + 1 + 14, "the result line is line, spaces, count, words");

    // Six space-free texts taken from the input join into a line that splits back.
    std::array<std::string, 6> texts;
    std::size_t position = 0;
    for (auto& text : texts) {
        const std::size_t end = std::min(input.find('\n', position), input.size());
        for (std::size_t i = position; i < end; ++i)
            if (input[i] != ' ')
                text += input[i];
        position = end == input.size() ? end : end + 1;
    }
    const std::string joined = kivra::JoinTicketLine({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]});
    require(kivra::ParseTicketLine(joined) == texts, "a joined line splits back into its texts");
    return 0;
}
