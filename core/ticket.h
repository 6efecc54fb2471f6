// SPDX-License-Identifier: MIT
// Ticket lines, number texts, the match count and the result line.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kivra {

// A ticket is this many numbers, each from 1 to the highest number.
inline constexpr std::size_t kNumbersPerTicket = 6;
inline constexpr int kHighestNumber = 49;

// The number texts of one ticket, position 1 at index 0.
using NumberTexts = std::array<std::string, kNumbersPerTicket>;

// Splits a ticket line into its six number texts. Only the space separates; two
// spaces in a row leave an empty text between them. The sixth text stops at its
// first space and whatever follows is dropped (some lines carry trailing spaces).
// Positions past the last space of a short line are empty.
[[nodiscard]] NumberTexts ParseTicketLine(std::string_view line);

// Joins six number texts with single spaces, nothing before or after: the line
// that ParseTicketLine splits back into the same six texts.
[[nodiscard]] std::string JoinTicketLine(const std::array<std::string_view, kNumbersPerTicket>& texts);

// What a number text reads as, as the range warnings use it: digits with at most
// one "." as the decimal point, whatever the system's locale. "5", "05" and "5."
// read as 5, ".5" as 0.5; the empty text, ".", signs, spaces and letters read as no
// number at all. A text of digits too long for a double reads as +infinity.
[[nodiscard]] std::optional<double> NumberValue(std::string_view text);

// How many different numbers stand both among the ticket's texts and among the
// winning texts. Players type "05" for 5 and leave boxes empty, so texts are
// compared as the whole numbers they name: blanks and non-numbers match nothing,
// and a number written twice on either side counts once. Always 0 to
// kNumbersPerTicket.
[[nodiscard]] int CountMatches(const NumberTexts& ticket, const NumberTexts& winning);

// The ticket line unchanged (trailing spaces included), three spaces and the result's
// words: "1 2 3 10 11 12   3 numbers right".
[[nodiscard]] std::string FormatResultLine(std::string_view ticketLine, int count);
// The words of a winning ticket's result, as its result line ends: "3 numbers right".
[[nodiscard]] std::string ResultWords(int count);
// The result line, as FormatResultLine makes it, added to the end of a text.
void AppendResultLine(std::string& text, std::string_view ticketLine, int count);

// A ticket is reported from this many matches on.
inline constexpr int kReportThreshold = 3;

} // namespace kivra
