// SPDX-License-Identifier: MIT
// Splitting and joining ticket lines, what a number text reads as, the match count
// and the result line.
#include "ticket.h"

#include "numbertext.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

namespace kivra {

NumberTexts ParseTicketLine(std::string_view line)
{
    NumberTexts texts;
    std::string_view rest = line;
    constexpr std::size_t last = kNumbersPerTicket - 1;
    for (std::size_t i = 0; i < last; ++i) {
        const std::size_t space = rest.find(' ');
        if (space == std::string_view::npos) {
            // No separator left: this position takes the rest and the later ones stay empty.
            texts[i] = rest;
            rest = {};
            continue;
        }
        texts[i] = rest.substr(0, space);
        rest.remove_prefix(space + 1);
    }
    texts[last] = rest.substr(0, rest.find(' '));
    return texts;
}

std::string JoinTicketLine(const std::array<std::string_view, kNumbersPerTicket>& texts)
{
    std::size_t size = texts.size() - 1; // the spaces between them
    for (const auto text : texts)
        size += text.size();
    std::string line;
    line.reserve(size);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            line += ' ';
        line += texts[i];
    }
    return line;
}

namespace {

double readValue(std::string_view text, std::string_view integerPart, std::string_view fraction)
{
    // Up to 15 digits the mantissa and the power of ten are exact, so one division
    // rounds correctly; longer texts go through the library's exact conversion.
    if (integerPart.size() + fraction.size() <= 15) {
        std::uint64_t mantissa = 0;
        for (const char c : integerPart)
            mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
        std::uint64_t scale = 1;
        for (const char c : fraction) {
            mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
            scale *= 10;
        }
        return static_cast<double>(mantissa) / static_cast<double>(scale);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        const bool large = integerPart.find_first_not_of('0') != std::string_view::npos;
        return large ? std::numeric_limits<double>::infinity() : 0.0;
    }
    (void)end;
    return value;
}

} // namespace

namespace {

// The digits of a whole number without leading zeros ("0" for zero), or nothing for
// a text that names no whole number. This runs twelve times for every ticket.
std::optional<std::string_view> wholeDigits(std::string_view text)
{
    const NumberReader number = ReadNumberText(text);
    if (!number.isWhole())
        return std::nullopt;
    const std::size_t begin = number.significantBegin(), end = number.integerEnd();
    return begin == end ? std::string_view{"0"} : text.substr(begin, end - begin);
}

} // namespace

std::optional<double> NumberValue(std::string_view text)
{
    const NumberReader number = ReadNumberText(text);
    if (!number.isNumber())
        return std::nullopt;
    const std::size_t point = number.integerEnd();
    return readValue(text, text.substr(0, point), point < text.size() ? text.substr(point + 1) : std::string_view{});
}

namespace {

// A whole number as a key that compares cheaply: its value while it fits in 18
// digits, otherwise its digits.
struct NumberKey {
    static constexpr std::uint64_t kLong = ~std::uint64_t{0};
    std::uint64_t value = kLong;
    std::string_view digits;

    friend bool operator==(const NumberKey& a, const NumberKey& b)
    {
        return a.value == b.value && (a.value != kLong || a.digits == b.digits);
    }
};

std::optional<NumberKey> keyOf(std::string_view text)
{
    const auto digits = wholeDigits(text);
    if (!digits)
        return std::nullopt;
    NumberKey key{NumberKey::kLong, *digits};
    if (digits->size() <= 18) {
        key.value = 0;
        for (const char c : *digits)
            key.value = key.value * 10 + static_cast<unsigned>(c - '0');
    }
    return key;
}

} // namespace

int CountMatches(const NumberTexts& ticket, const NumberTexts& winning)
{
    // The different whole numbers among the winning texts.
    std::array<NumberKey, kNumbersPerTicket> wanted;
    std::size_t wantedCount = 0;
    for (const auto& text : winning) {
        const auto key = keyOf(text);
        if (!key)
            continue;
        bool seen = false;
        for (std::size_t k = 0; k < wantedCount && !seen; ++k)
            seen = wanted[k] == *key;
        if (!seen)
            wanted[wantedCount++] = *key;
    }

    // Each of them counts once, however often the ticket holds it.
    std::array<bool, kNumbersPerTicket> found{};
    int count = 0;
    for (const auto& text : ticket) {
        const auto key = keyOf(text);
        if (!key)
            continue;
        for (std::size_t k = 0; k < wantedCount; ++k) {
            if (wanted[k] == *key) {
                if (!found[k]) {
                    found[k] = true;
                    ++count;
                }
                break;
            }
        }
    }
    return count;
}

std::string FormatResultLine(std::string_view ticketLine, int count)
{
    std::string line;
    AppendResultLine(line, ticketLine, count);
    return line;
}

namespace {

constexpr std::string_view kSeparator = "   "; // between the ticket and its words
constexpr std::string_view kWordsTail = " numbers right";

void AppendResultWords(std::string& text, int count)
{
    char digits[12];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, count);
    (void)error; // an int always fits
    text.append(digits, end).append(kWordsTail);
}

} // namespace

void AppendResultLine(std::string& text, std::string_view ticketLine, int count)
{
    // What follows a ticket of no more than six matches, made once and appended in one
    // piece: a winner's line is written for every few tickets of some lists.
    static const std::array<std::string, kNumbersPerTicket + 1> kTails = [] {
        std::array<std::string, kNumbersPerTicket + 1> tails;
        for (std::size_t n = 0; n < tails.size(); ++n) {
            tails[n].append(kSeparator);
            AppendResultWords(tails[n], static_cast<int>(n));
        }
        return tails;
    }();
    text.append(ticketLine);
    if (count >= 0 && count < static_cast<int>(kTails.size())) {
        text.append(kTails[static_cast<std::size_t>(count)]);
        return;
    }
    text.append(kSeparator);
    AppendResultWords(text, count);
}

std::string ResultWords(int count)
{
    std::string words;
    AppendResultWords(words, count);
    return words;
}

} // namespace kivra
