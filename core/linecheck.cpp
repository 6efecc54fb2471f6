// SPDX-License-Identifier: MIT
#include "linecheck.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KIVRA_HAVE_AVX2_PATH 1
#endif

namespace kivra {

namespace {

constexpr std::uint32_t kTooLarge = 64; // whole numbers from here on have no bit
// A byte value the wide count never computes (255 marks a byte that ends no number),
// for the unused places of the winning numbers.
constexpr std::uint8_t kNoNumber = 254;

// One field read character by character, as CountMatches reads a number text: a
// number holds digits and at most one "."; a whole number has nothing but zeros
// after the point. The value stops growing once it is too large for a bit.
struct FieldReader {
    std::uint32_t value = 0;
    bool digits = false, point = false, broken = false;

    void add(char c)
    {
        const auto d = static_cast<std::uint32_t>(static_cast<unsigned char>(c) - '0');
        const bool digit = d < 10;
        value = digit && !point ? std::min(value * 10 + d, kTooLarge) : value;
        broken |= (digit && point && d != 0) || (c == '.' && point) || (!digit && c != '.');
        point |= c == '.';
        digits |= digit;
    }
    [[nodiscard]] bool whole() const { return digits && !broken; }
    // The field's bit, or none for a field that names no whole number below 64.
    [[nodiscard]] std::uint64_t bit() const
    {
        return std::uint64_t{whole() && value < kTooLarge} << (value & 63);
    }
};

// The whole numbers below 64 that the line's fields name, as bits. The fields are
// those of ParseTicketLine: split at each space, the sixth ending at its first
// space and the rest of the line dropped.
std::uint64_t maskOf(std::string_view line)
{
    std::uint64_t mask = 0;
    FieldReader field;
    std::size_t fields = 0;
    for (const char c : line) {
        if (c != ' ') {
            field.add(c);
            continue;
        }
        mask |= field.bit();
        field = {};
        if (++fields == kNumbersPerTicket)
            return mask;
    }
    return mask | field.bit();
}

#if defined(__SSE2__)
// The common line, 32 bytes or fewer of digits and spaces with numbers of one or
// two digits, counted 16 bytes at a time (SSE2 is part of every x86-64): every
// number's value computed at once, then compared with each winning number. False,
// and nothing counted, for any other line; `readable` bytes may be read from `line`.
bool countPlain(const char* line, std::size_t length, std::size_t readable,
                const std::array<std::uint8_t, kNumbersPerTicket>& wanted, std::size_t wantedCount,
                int& count)
{
    if (length > 32 || readable < 32)
        return false;
    const __m128i zero = _mm_set1_epi8('0'), nine = _mm_set1_epi8(9), space = _mm_set1_epi8(' ');
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 16));
    const auto bits = [](__m128i a, __m128i b) {
        return static_cast<std::uint32_t>(_mm_movemask_epi8(a))
            | static_cast<std::uint32_t>(_mm_movemask_epi8(b)) << 16;
    };
    // Bytes up to `end`, as a lane mask.
    const __m128i lowPlaces = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i highPlaces = _mm_add_epi8(lowPlaces, _mm_set1_epi8(16));
    const auto before = [&](std::size_t end, __m128i& lowIn, __m128i& highIn) {
        const __m128i limit = _mm_set1_epi8(static_cast<char>(end));
        lowIn = _mm_cmpgt_epi8(limit, lowPlaces);
        highIn = _mm_cmpgt_epi8(limit, highPlaces);
    };

    const __m128i lowValues = _mm_sub_epi8(low, zero), highValues = _mm_sub_epi8(high, zero);
    __m128i lowIn, highIn;
    before(length, lowIn, highIn);
    __m128i lowDigit = _mm_and_si128(_mm_cmpeq_epi8(_mm_max_epu8(lowValues, nine), nine), lowIn);
    __m128i highDigit = _mm_and_si128(_mm_cmpeq_epi8(_mm_max_epu8(highValues, nine), nine), highIn);
    const std::uint32_t inLine = length == 32 ? ~0u : (1u << length) - 1;
    std::uint32_t digits = bits(lowDigit, highDigit);
    const std::uint32_t spaces = bits(_mm_cmpeq_epi8(low, space), _mm_cmpeq_epi8(high, space)) & inLine;
    if ((digits | spaces) != inLine)
        return false; // points, letters, anything else
    // The sixth field ends at its first space: what follows is not read.
    std::uint32_t sixth = spaces;
    for (std::size_t k = 1; k < kNumbersPerTicket; ++k)
        sixth &= sixth - 1;
    if (sixth != 0) {
        const auto cut = static_cast<std::size_t>(std::countr_zero(sixth));
        digits &= (1u << cut) - 1;
        before(cut, lowIn, highIn);
        lowDigit = _mm_and_si128(lowDigit, lowIn);
        highDigit = _mm_and_si128(highDigit, highIn);
    }
    if (digits & (digits << 1) & (digits << 2))
        return false; // three digits or more in a row

    // A number's value stands at its last digit: that digit, and ten times the one
    // before it where that is a digit too. Every other byte is made 255, no number.
    const __m128i lowBefore = _mm_slli_si128(lowValues, 1);
    const __m128i highBefore = _mm_or_si128(_mm_slli_si128(highValues, 1), _mm_srli_si128(lowValues, 15));
    const __m128i lowDigitBefore = _mm_slli_si128(lowDigit, 1);
    const __m128i highDigitBefore = _mm_or_si128(_mm_slli_si128(highDigit, 1), _mm_srli_si128(lowDigit, 15));
    const __m128i lowDigitAfter = _mm_or_si128(_mm_srli_si128(lowDigit, 1), _mm_slli_si128(highDigit, 15));
    const __m128i highDigitAfter = _mm_srli_si128(highDigit, 1);
    const auto times10 = [](__m128i v) {
        const __m128i twice = _mm_add_epi8(v, v);
        const __m128i eight = _mm_add_epi8(_mm_add_epi8(twice, twice), _mm_add_epi8(twice, twice));
        return _mm_add_epi8(eight, twice);
    };
    const __m128i lowValue = _mm_or_si128(
        _mm_add_epi8(lowValues, _mm_and_si128(times10(lowBefore), lowDigitBefore)),
        _mm_andnot_si128(_mm_andnot_si128(lowDigitAfter, lowDigit), _mm_set1_epi8(-1)));
    const __m128i highValue = _mm_or_si128(
        _mm_add_epi8(highValues, _mm_and_si128(times10(highBefore), highDigitBefore)),
        _mm_andnot_si128(_mm_andnot_si128(highDigitAfter, highDigit), _mm_set1_epi8(-1)));

    int found = 0;
    for (std::size_t k = 0; k < wantedCount; ++k) {
        const __m128i number = _mm_set1_epi8(static_cast<char>(wanted[k]));
        const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(lowValue, number), _mm_cmpeq_epi8(highValue, number));
        found += _mm_movemask_epi8(hit) != 0;
    }
    count = found;
    return true;
}
#endif

#if defined(KIVRA_HAVE_AVX2_PATH)
// Every processor with AVX2 has POPCNT too.
#define KIVRA_AVX2 __attribute__((target("avx2,popcnt")))

// The same as countPlain, 32 bytes in one step, on processors that have AVX2;
// chosen at run time. The byte before the line and the 32 from the line's start
// must be readable too: the byte before each is read from memory rather than
// shuffled across the register's halves. `wanted` is each winning number in every
// byte; the unused places of the list hold a value no byte has.
KIVRA_AVX2 bool countPlainAvx2(const char* line, std::size_t length, const __m256i* wanted, int& count)
{
    if (length > 32)
        return false;
    const __m256i nine = _mm256_set1_epi8(9);
    const __m256i zero = _mm256_set1_epi8('0');
    const __m256i values = _mm256_sub_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(line)), zero);
    const std::uint32_t inLine = length == 32 ? ~0u : (1u << length) - 1;
    std::uint32_t digits = static_cast<std::uint32_t>(
                               _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_max_epu8(values, nine), nine)))
        & inLine;
    const std::uint32_t spaces
        = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(values, _mm256_set1_epi8(' ' - '0'))))
        & inLine;
    if ((digits | spaces) != inLine)
        return false;
    if (std::popcount(spaces) >= static_cast<int>(kNumbersPerTicket)) {
        std::uint32_t sixth = spaces;
        for (std::size_t k = 1; k < kNumbersPerTicket; ++k)
            sixth &= sixth - 1;
        digits &= (1u << std::countr_zero(sixth)) - 1;
    }
    if (digits & (digits << 1) & (digits << 2))
        return false;
    // A number's value stands at its last digit: that digit, and ten times the one
    // before it, which is a digit or a space (the lookup gives a space nothing), or
    // for the first byte the line before's, left out.
    const std::uint32_t lastDigits = digits & ~(digits >> 1);
    const __m256i before = _mm256_sub_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(line - 1)), zero);
    const __m256i timesTen = _mm256_setr_epi8(0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0, 0, 0, 0, //
                                              0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0, 0, 0, 0);
    const __m256i notFirst = _mm256_setr_epi8(0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, //
                                              -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i value
        = _mm256_add_epi8(values, _mm256_and_si256(_mm256_shuffle_epi8(timesTen, before), notFirst));
    int found = 0;
    for (std::size_t k = 0; k < kNumbersPerTicket; ++k)
        found += (static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(value, wanted[k]))) & lastDigits)
            != 0;
    count = found;
    return true;
}

const bool hasAvx2 = __builtin_cpu_supports("avx2");
#endif

} // namespace

WinningNumbers::WinningNumbers(const NumberTexts& winning) : texts_(winning)
{
    wanted_.fill(kNoNumber);
    for (const auto& text : winning) {
        FieldReader field;
        for (const char c : text)
            field.add(c);
        // A winning whole number of 64 or more has no bit: lines are then counted
        // the long way, which compares numbers of any length.
        if (field.whole() && field.value >= kTooLarge)
            small_ = false;
        if ((mask_ & field.bit()) == 0 && field.bit() != 0)
            wanted_[wantedCount_++] = static_cast<std::uint8_t>(field.value);
        mask_ |= field.bit();
    }
}

int WinningNumbers::count(std::string_view line) const
{
    return count(line, line.size());
}

int WinningNumbers::count(std::string_view line, std::size_t readable) const
{
    if (!small_)
        return CountMatches(ParseTicketLine(line), texts_);
    int plain = 0;
#if defined(__SSE2__)
    if (countPlain(line.data(), line.size(), readable, wanted_, wantedCount_, plain))
        return plain;
#else
    (void)readable;
#endif
    return std::popcount(maskOf(line) & mask_);
}

namespace {

// The walk itself, with the count of one line given: `count(line, readable)`.
template <class Count>
[[gnu::always_inline]] inline void walk(const LineBlock& lines, std::size_t first, std::size_t steps,
                                         const Count& count, CheckedLines& done)
{
    if (first >= lines.size())
        return;
    const std::size_t last = first + std::min(steps, lines.size() - first);
    // Held here, where writing the results cannot change them, so the loop need not
    // read them again after each result.
    const char* const text = lines.text.data();
    const std::size_t size = lines.text.size();
    const std::size_t* const ends = lines.ends.data();
    std::size_t begin = first == 0 ? 0 : ends[first - 1];
    for (std::size_t row = first; row < last; ++row) {
        const std::size_t end = ends[row];
        const std::string_view line(text + begin, end - begin);
        // The line's neighbours in the block may be read along with it.
        const int matches = count(line, size - begin);
        begin = end;
        if (matches >= kReportThreshold) {
            AppendResultLine(done.resultText, line, matches);
            done.resultEnds.push_back(done.resultText.size());
        }
    }
    done.checked += last - first;
}

#if defined(KIVRA_HAVE_AVX2_PATH)
// The walk with the AVX2 count inlined into it; other lines the usual way, and
// the first and last lines of a block, whose neighbours cannot all be read.
struct Avx2Count {
    const WinningNumbers& winning;
    __m256i wanted[kNumbersPerTicket];
    const char* blockStart;

    KIVRA_AVX2 Avx2Count(const WinningNumbers& numbers, const std::uint8_t* places, const char* start)
        : winning(numbers), blockStart(start)
    {
        for (std::size_t k = 0; k < kNumbersPerTicket; ++k)
            wanted[k] = _mm256_set1_epi8(static_cast<char>(places[k]));
    }

    KIVRA_AVX2 int operator()(std::string_view line, std::size_t readable) const
    {
        int plain = 0;
        if (line.data() != blockStart && readable >= 32
            && countPlainAvx2(line.data(), line.size(), wanted, plain))
            return plain;
        return winning.count(line, readable);
    }
};

KIVRA_AVX2 void walkAvx2(const LineBlock& lines, std::size_t first, std::size_t steps, const Avx2Count& count,
                         CheckedLines& done)
{
    walk(lines, first, steps, count, done);
}
#endif

} // namespace

void CheckLines(const LineBlock& lines, std::size_t first, std::size_t steps, const WinningNumbers& winning,
                CheckedLines& done)
{
#if defined(KIVRA_HAVE_AVX2_PATH)
    if (hasAvx2 && winning.small_) {
        walkAvx2(lines, first, steps, Avx2Count(winning, winning.wanted_.data(), lines.text.data()), done);
        return;
    }
#endif
    walk(lines, first, steps,
         [&winning](std::string_view line, std::size_t readable) { return winning.count(line, readable); }, done);
}

CheckedLines CheckLines(const LineBlock& lines, std::size_t first, std::size_t steps,
                        const WinningNumbers& winning)
{
    CheckedLines done;
    CheckLines(lines, first, steps, winning, done);
    return done;
}

} // namespace kivra
