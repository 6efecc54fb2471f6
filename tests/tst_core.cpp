// SPDX-License-Identifier: MIT
// The ticket check and the draw, without any window.
#include "draw.h"
#include "linecheck.h"
#include "platform/qtext.h"
#include "scriptedrandom.h"
#include "ticket.h"

#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

using namespace kivra;

namespace {

QStringList listOf(const NumberTexts& texts)
{
    QStringList list;
    for (const auto& text : texts)
        list << toQt(text);
    return list;
}

// The count as players knew it from the older checkers: exact text equality, the
// first winning box at most once, each other one once per equal ticket place.
// For six different numbers on both sides, written plainly, the new count must agree.
int textEqualityCount(const NumberTexts& ticket, const NumberTexts& winning)
{
    int count = std::find(ticket.begin(), ticket.end(), winning[0]) != ticket.end() ? 1 : 0;
    for (std::size_t w = 1; w < kNumbersPerTicket; ++w)
        count += static_cast<int>(std::count(ticket.begin(), ticket.end(), winning[w]));
    return count;
}

// Different numbers from 1 to the highest, in plain decimal.
NumberTexts distinctNumbers(std::mt19937& random)
{
    std::vector<int> all(kHighestNumber);
    std::iota(all.begin(), all.end(), 1);
    std::shuffle(all.begin(), all.end(), random);
    NumberTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = std::to_string(all[i]);
    return texts;
}

// The properties of a pick that every draw must have.
QString pickFault(const Pick& pick)
{
    int previous = 0;
    for (const auto& text : pick) {
        if (text.empty() || text.size() > 2 || text.front() == '0'
            || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return QStringLiteral("bad text \"%1\"").arg(toQt(text));
        const int n = std::stoi(text);
        if (n < 1 || n > kHighestNumber)
            return QStringLiteral("%1 out of range").arg(n);
        if (n <= previous)
            return QStringLiteral("%1 after %2: not ascending and different").arg(n).arg(previous);
        previous = n;
    }
    return {};
}

} // namespace

class TestCore : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void joinedTextsSplitBack();

    void readNumber_data();
    void readNumber();

    void count_data();
    void count();
    void countIsBoundedAndSymmetric();
    void countAgreesWithTextEqualityOnPlainTickets();

    void resultLine_data();
    void resultLine();

    void badInput();

    void drawNumber_data();
    void drawNumber();
    void drawSortsAndDropsLeadingZeros();
    void drawThrowsAwayAttemptWithRepeat();
    void walkCount_data();
    void walkCount();
    void walkCountOnManyOddLines_data();
    void walkCountOnManyOddLines();
    void checkLines_data();
    void checkLines();
    void checkLinesInBlocks_data();
    void checkLinesInBlocks();
    void keptLines_data();
    void keptLines();
    void walkPaths();
    void walkPathAsked_data();
    void walkPathAsked();
    void pathCheckAsksForEveryExtensionItIsBuiltFor_data();
    void pathCheckAsksForEveryExtensionItIsBuiltFor();
    void generate_data();
    void generate();
    void everyDrawIsAValidPick();

    void randomSource();
};

void TestCore::parse_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("well formed") << "1 2 3 4 5 6" << QStringList{"1", "2", "3", "4", "5", "6"};
    QTest::newRow("two trailing spaces dropped") << "45 3 2 21 33 4  " << QStringList{"45", "3", "2", "21", "33", "4"};
    QTest::newRow("two-digit sixth taken whole") << "1 2 3 4 5 48" << QStringList{"1", "2", "3", "4", "5", "48"};
    QTest::newRow("leading space: first empty") << " 3 4 6 1 5" << QStringList{"", "3", "4", "6", "1", "5"};
    QTest::newRow("ends with fifth space: sixth empty") << "2 3 4 6 1 " << QStringList{"2", "3", "4", "6", "1", ""};
    QTest::newRow("two spaces inside: third empty") << "2 3  6 1 5" << QStringList{"2", "3", "", "6", "1", "5"};
    QTest::newRow("five spaces alone") << "     " << QStringList{"", "", "", "", "", ""};
    QTest::newRow("leading zero and points kept") << "05 5. .5 .. 7 8" << QStringList{"05", "5.", ".5", "..", "7", "8"};
    QTest::newRow("only the space separates") << "1\t2 3 4 5 6 7" << QStringList{"1\t2", "3", "4", "5", "6", "7"};
    QTest::newRow("text after sixth dropped") << "1 2 3 4 5 6 7 8" << QStringList{"1", "2", "3", "4", "5", "6"};
    QTest::newRow("short line: unreached positions empty") << "1 2 3" << QStringList{"1", "2", "3", "", "", ""};
    QTest::newRow("no space at all") << "12" << QStringList{"12", "", "", "", "", ""};
    QTest::newRow("empty line") << "" << QStringList{"", "", "", "", "", ""};
}

void TestCore::parse()
{
    QFETCH(QString, line);
    QFETCH(QStringList, texts);
    QCOMPARE(listOf(ParseTicketLine(toCore(line))), texts);
}

void TestCore::joinedTextsSplitBack()
{
    // Texts of any bytes but the space, empty ones included.
    static constexpr char alphabet[] = "0123456789.a\t\x01\xc3\xa9-";
    std::mt19937 random(20261221);
    std::uniform_int_distribution<int> length(0, 4);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 1); // the NUL included
    for (int round = 0; round < 20000; ++round) {
        NumberTexts texts;
        for (auto& text : texts) {
            const int n = length(random);
            for (int i = 0; i < n; ++i)
                text += alphabet[pick(random)];
        }
        std::array<std::string_view, kNumbersPerTicket> views;
        std::copy(texts.begin(), texts.end(), views.begin());
        const std::string line = JoinTicketLine(views);
        QCOMPARE(std::count(line.begin(), line.end(), ' '), 5);
        QVERIFY2(ParseTicketLine(line) == texts, qPrintable(QStringLiteral("round %1").arg(round)));
    }
}

void TestCore::readNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");

    QTest::newRow("digit") << QStringLiteral("5") << true << 5.0;
    QTest::newRow("leading zero") << QStringLiteral("05") << true << 5.0;
    QTest::newRow("trailing point") << QStringLiteral("5.") << true << 5.0;
    QTest::newRow("zeros after point") << QStringLiteral("5.00") << true << 5.0;
    QTest::newRow("leading point") << QStringLiteral(".5") << true << 0.5;
    QTest::newRow("fraction") << QStringLiteral("4.5") << true << 4.5;
    QTest::newRow("zero") << QStringLiteral("0") << true << 0.0;
    QTest::newRow("double zero") << QStringLiteral("00") << true << 0.0;
    QTest::newRow("point zero") << QStringLiteral(".0") << true << 0.0;
    QTest::newRow("largest") << QStringLiteral("49") << true << 49.0;
    QTest::newRow("over the range") << QStringLiteral("99") << true << 99.0;
    QTest::newRow("sixteen digits") << QStringLiteral("1234567890123456") << true << 1234567890123456.0;
    QTest::newRow("empty") << QString() << false << 0.0;
    QTest::newRow("lone point") << QStringLiteral(".") << false << 0.0;
    QTest::newRow("two points") << QStringLiteral("..") << false << 0.0;
    QTest::newRow("two points in digits") << QStringLiteral("1.2.") << false << 0.0;
    QTest::newRow("comma is no point") << QStringLiteral("5,5") << false << 0.0;
    QTest::newRow("letter") << QStringLiteral("a") << false << 0.0;
    QTest::newRow("sign") << QStringLiteral("-5") << false << 0.0;
    QTest::newRow("space") << QStringLiteral(" 5") << false << 0.0;
    QTest::newRow("exponent") << QStringLiteral("1e1") << false << 0.0;
    QTest::newRow("embedded NUL") << (QStringLiteral("5") + QChar(0)) << false << 0.0;
}

void TestCore::readNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);

    const auto reading = NumberValue(toCore(text));
    QCOMPARE(reading.has_value(), isNumber);
    if (isNumber)
        QCOMPARE(*reading, value);
}

void TestCore::count_data()
{
    QTest::addColumn<QString>("ticket");
    QTest::addColumn<QString>("winning");
    QTest::addColumn<int>("count");

    QTest::newRow("all six") << "1 2 3 4 5 6"
                             << "1 2 3 4 5 6" << 6;
    QTest::newRow("example with trailing spaces") << "45 3 2 21 33 4  "
                                                  << "1 2 3 4 5 6" << 3;
    QTest::newRow("same numbers in another order") << "2 3 4 6 1 5"
                                                   << "1 2 3 4 5 6" << 6;
    QTest::newRow("exactly three") << "1 2 3 10 11 12"
                                   << "1 2 3 4 5 6" << 3;
    QTest::newRow("two") << "1 2 30 10 11 12"
                         << "1 2 3 4 5 6" << 2;
    QTest::newRow("none") << "7 8 9 10 11 12"
                          << "1 2 3 4 5 6" << 0;
    QTest::newRow("first winning twice on ticket") << "1 1 7 8 9 10"
                                                   << "1 2 3 4 5 6" << 1;
    QTest::newRow("second winning twice on ticket") << "2 2 7 8 9 10"
                                                    << "1 2 3 4 5 6" << 1;
    QTest::newRow("six equal against six equal") << "5 5 5 5 5 5"
                                                 << "5 5 5 5 5 5" << 1;
    QTest::newRow("six equal against 1 to 6") << "5 5 5 5 5 5"
                                              << "1 2 3 4 5 6" << 1;
    QTest::newRow("winning number twice") << "7 1 2 3 4 8"
                                          << "7 7 7 1 1 1" << 2;
    QTest::newRow("blanks match nothing") << "     "
                                          << "     " << 0;
    QTest::newRow("blank among numbers") << "1 2  4 5 6"
                                         << "1 2  4 5 6" << 5;
    QTest::newRow("winning typed with leading zero") << "5 12 20 30 40 49"
                                                     << "05 12 20 30 40 49" << 6;
    QTest::newRow("ticket with leading zero") << "05 06 07 8 9 10"
                                              << "5 6 7 1 2 3" << 3;
    QTest::newRow("trailing point names the number") << "5. 6 7 8 9 10"
                                                     << "5 6 7 1 2 3" << 3;
    QTest::newRow("zero and double zero") << "0 1 2 3 4 5"
                                          << "00 1 2 30 40 41" << 3;
    QTest::newRow("zeros after the point name the number") << "5.00 6 7 8 9 10"
                                                           << "5 6.0 7. 1 2 3" << 3;
    QTest::newRow("long digit runs compare whole") << "1234567890123456789012 0001234567890123456789013 7 8 9 10"
                                                   << "01234567890123456789012 1234567890123456789014 1 2 3 4" << 1;
    QTest::newRow("fractions match nothing") << ".5 .5 1.5 8 9 10"
                                             << ".5 1.5 7 8 9 10" << 3;
    QTest::newRow("lone points match nothing") << ". .. 3 4 5 6"
                                               << ". .. 3 4 5 6" << 4;
    QTest::newRow("letters match nothing") << "a b 3 4 5 6"
                                           << "a b 3 4 5 6" << 4;
}

void TestCore::count()
{
    QFETCH(QString, ticket);
    QFETCH(QString, winning);
    QFETCH(int, count);
    const auto ticketTexts = ParseTicketLine(toCore(ticket));
    const auto winningTexts = ParseTicketLine(toCore(winning));
    QCOMPARE(CountMatches(ticketTexts, winningTexts), count);
    QCOMPARE(CountMatches(winningTexts, ticketTexts), count);
}

void TestCore::countIsBoundedAndSymmetric()
{
    // Texts as boxes can hold them, with many collisions between the two sides.
    static const std::array<std::string, 14> pool
        = {"", "0", "00", "1", "01", "1.", "5", "05", "5.", ".5", ".", "..", "x", "49"};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    for (int round = 0; round < 20000; ++round) {
        NumberTexts a, b;
        for (std::size_t i = 0; i < a.size(); ++i) {
            a[i] = pool[pick(random)];
            b[i] = pool[pick(random)];
        }
        const int count = CountMatches(a, b);
        QVERIFY2(count >= 0 && count <= int(kNumbersPerTicket), qPrintable(QString::number(count)));
        QCOMPARE(CountMatches(b, a), count);
    }
}

void TestCore::countAgreesWithTextEqualityOnPlainTickets()
{
    std::mt19937 random(49);
    for (int round = 0; round < 20000; ++round) {
        const NumberTexts ticket = distinctNumbers(random);
        const NumberTexts winning = distinctNumbers(random);
        QCOMPARE(CountMatches(ticket, winning), textEqualityCount(ticket, winning));
    }
}

void TestCore::resultLine_data()
{
    QTest::addColumn<QString>("ticketLine");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("resultLine");

    QTest::newRow("six") << "1 2 3 4 5 6" << 6 << "1 2 3 4 5 6   6 numbers right";
    QTest::newRow("trailing spaces kept") << "45 3 2 21 33 4  " << 3 << "45 3 2 21 33 4     3 numbers right";
    QTest::newRow("line of five spaces") << "     " << 3 << "        3 numbers right";
    QTest::newRow("empty line") << "" << 0 << "   0 numbers right";
    // No singular: "1 numbers right", as the system has always written it.
    QTest::newRow("one") << "1 9 10 11 12 13" << 1 << "1 9 10 11 12 13   1 numbers right";
    QTest::newRow("two") << "1 2 10 11 12 13" << 2 << "1 2 10 11 12 13   2 numbers right";
    QTest::newRow("thirty-one") << "1 1 1 1 1 1" << 31 << "1 1 1 1 1 1   31 numbers right";
}

void TestCore::resultLine()
{
    QFETCH(QString, ticketLine);
    QFETCH(int, count);
    QFETCH(QString, resultLine);
    QCOMPARE(toQt(FormatResultLine(toCore(ticketLine), count)), resultLine);
}

void TestCore::badInput()
{
    // A megabyte of digits and spaces, NULs and bytes that are not ASCII.
    std::string huge(1 << 20, '7');
    for (std::size_t i = 3; i < huge.size(); i += 4)
        huge[i] = ' ';
    huge[9] = '\0';
    huge[10] = '\xff';
    const auto texts = ParseTicketLine(huge);
    QCOMPARE(texts[0], std::string("777"));
    QCOMPARE(texts[2], std::string("7\0\xff", 3));
    QCOMPARE(texts[5], std::string("777"));
    QCOMPARE(CountMatches(texts, ParseTicketLine("777 1 2 3 4 5")), 1);
    QVERIFY(FormatResultLine(huge, 6).starts_with(huge));

    // Whole numbers of a megabyte of digits still compare exactly.
    const std::string big(1 << 20, '9');
    std::string bigger = big;
    bigger.back() = '8';
    QCOMPARE(NumberValue(big).value_or(0), std::numeric_limits<double>::infinity());
    const NumberTexts bigs = {big, "", "", "", "", ""};
    QCOMPARE(CountMatches(bigs, {big, "1", "2", "3", "4", "5"}), 1);
    QCOMPARE(CountMatches(bigs, {bigger, "1", "2", "3", "4", "5"}), 0);
    QCOMPARE(NumberValue("0." + std::string(1 << 20, '0') + "1").value_or(-1), 0.0);

    // A line holding nothing but one long text.
    const std::string oneText(1 << 20, 'x');
    QCOMPARE(ParseTicketLine(oneText)[0].size(), oneText.size());
    QCOMPARE(CountMatches(ParseTicketLine(oneText), ParseTicketLine(oneText)), 0);
}

void TestCore::drawNumber_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("number");
    QTest::newRow("zero") << 0.0 << 1;
    QTest::newRow("just under 1/49") << std::nextafter(1.0 / 49, 0.0) << 1;
    QTest::newRow("half") << 0.5 << 25;
    QTest::newRow("48/49") << 48.0 / 49 << 49;
    QTest::newRow("largest below one") << std::nextafter(1.0, 0.0) << 49;
    QTest::newRow("a broken source's one") << 1.0 << 49;
}

void TestCore::drawNumber()
{
    QFETCH(double, r);
    QFETCH(int, number);
    QCOMPARE(DrawNumber(r), number);
}

void TestCore::drawSortsAndDropsLeadingZeros()
{
    ScriptedRandom random;
    random.pushDrawing({40, 5, 33, 12, 48, 1});
    const Pick expected = {"1", "5", "12", "33", "40", "48"};
    QCOMPARE(DrawPick(random), expected);
    QCOMPARE(random.taken, 6);
    QCOMPARE(random.seedings, 0);

    random.pushDrawing({10, 20, 30, 40, 49, 9});
    const Pick tens = {"9", "10", "20", "30", "40", "49"};
    QCOMPARE(DrawPick(random), tens);
}

void TestCore::drawThrowsAwayAttemptWithRepeat()
{
    // The first six values repeat a number: the pick comes from the seventh on,
    // whatever the first attempt held.
    const Pick expected = {"1", "5", "12", "33", "40", "48"};
    for (const auto& first :
         {std::initializer_list<int>{5, 12, 5, 30, 2, 41}, std::initializer_list<int>{49, 1, 2, 3, 4, 49},
          std::initializer_list<int>{7, 7, 7, 7, 7, 7}}) {
        ScriptedRandom random;
        random.pushDrawing(first);
        random.pushDrawing({40, 5, 33, 12, 48, 1});
        QCOMPARE(DrawPick(random), expected);
        QCOMPARE(random.taken, 12);
        QCOMPARE(random.seedings, 0);
    }
}

namespace {

// The result lines, as the walk keeps them, of the lines with `from` matches or more,
// each counted by CountMatches.
std::string everyResult(const std::vector<std::string>& lines, const NumberTexts& winning, int from = 0)
{
    Lines results;
    for (const auto& line : lines)
        if (const int count = CountMatches(ParseTicketLine(line), winning); count >= from)
            results.appendWritten([&](std::string& text) { AppendResultLine(text, line, count); });
    return results.text();
}

Lines asLines(const std::vector<std::string>& lines)
{
    Lines kept;
    for (const auto& line : lines)
        kept.append(line);
    return kept;
}

// A row for one path of the walk, named after it: "sse2: leading zeros".
QTestData& pathRow(WalkPath path, const char* name)
{
    const QString label = toQt(WalkPathName(path)) + (*name ? QStringLiteral(": ") + QLatin1String(name) : QString());
    return QTest::newRow(qPrintable(label)) << static_cast<int>(path);
}

// A row for each path this processor can run, for a test that takes nothing else.
void pathRows()
{
    QTest::addColumn<int>("path");
    for (const WalkPath path : WalkPathsHere())
        pathRow(path, "");
}

// While it stands, the walk takes the row's path.
struct OnPath {
    explicit OnPath(int path) { ForceWalkPath(static_cast<WalkPath>(path)); }
    ~OnPath() { ForceWalkPath(std::nullopt); }
};

} // namespace

// The walk on each path against the readable count, on odd lines, wherever the line
// stands in its block: first (nothing before it can be read), after a line that ends
// in a digit, and last (nothing after it).
void TestCore::walkCount_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("winning"); // one text per space-separated field
    for (const WalkPath path : WalkPathsHere()) {
        const auto row = [path](const char* name) -> QTestData& { return pathRow(path, name); };
        const QString plain = QStringLiteral("1 2 3 4 5 6");
        row("six right") << QStringLiteral("6 5 4 3 2 1") << plain;
        row("trailing spaces") << QStringLiteral("45 3 2 21 33 4  ") << plain;
        row("seventh field dropped") << QStringLiteral("7 8 9 10 11 12 1 2 3") << plain;
        row("sixth ends at its space") << QStringLiteral("7 8 9 10 11 1 2") << plain;
        row("two spaces leave a field empty") << QStringLiteral("1  2 3 4 5") << plain;
        row("leading zeros") << QStringLiteral("01 002 0003 4 5 6") << plain;
        row("points") << QStringLiteral("1. 2.0 3.00 .4 4.5 6.01") << plain;
        row("lone and double points") << QStringLiteral(". .. 1.. .1. 5 6") << plain;
        row("letters and signs") << QStringLiteral("a1 1a -2 +3 4 5") << plain;
        row("tab inside") << QStringLiteral("1\t2 3 4 5 6") << plain;
        row("NUL inside") << (QStringLiteral("1") + QChar(0) + QStringLiteral("2 3 4 5 6")) << plain;
        row("UTF-8 bytes") << QStringLiteral("\u00e9 3 4 5 6 1") << plain;
        row("long digit runs") << QStringLiteral("00000000000000000000001 999999999999999999999 3 4 5 6") << plain;
        row("63 and 64") << QStringLiteral("63 64 65 4 5 6") << QStringLiteral("63 64 65 4 5 6");
        row("large winning numbers") << QStringLiteral("100 200 1234567890123456789 4 5 6")
                                     << QStringLiteral("100 0200 1234567890123456789 4 5 6");
        row("zero") << QStringLiteral("0 00 .0 1 2 3") << QStringLiteral("0 1 2 3 4 5");
        row("six numbers in one field, then three") << QStringLiteral("x7x8x9x10x11x12 1 2 3") << plain;
        row("a number twice") << QStringLiteral("5 05 5 1 2 33") << plain;
        row("three digits end in a winning two") << QStringLiteral("101 102 203 4 5 6") << plain;
        row("blanks push the sixth field") << QStringLiteral("1  2  3  4 5 6") << plain;
        row("typed: blanks and leading zeros") << QStringLiteral("05  17 3 02 44") << plain;
        row("empty line") << QStringLiteral("") << plain;
        row("five spaces") << QStringLiteral("     ") << QStringLiteral("     ");
        row("winning with a point") << QStringLiteral("5 6 7 8 9 10") << QStringLiteral("5. 6.0 07 x . 10.5");
        // Past a plain line's last number the count reads its last digit and newline,
        // which must name nothing (7 and a newline once made 32).
        row("four numbers, the last ending in 7") << QStringLiteral("1 2 3 47") << QStringLiteral("1 2 3 12 22 32");
        row("five numbers, the last ending in 5") << QStringLiteral("1 2 3 9 45") << QStringLiteral("1 2 3 12 22 32");
    }
}

void TestCore::walkCount()
{
    QFETCH(int, path);
    QFETCH(QString, line);
    QFETCH(QString, winning);
    const OnPath on(path);
    const std::string text = toCore(line);
    const NumberTexts winningTexts = ParseTicketLine(toCore(winning));
    const WinningNumbers fast(winningTexts);
    QCOMPARE(fast.count(text), CountMatches(ParseTicketLine(text), winningTexts));
    // At each threshold: a line passed over below its own count would be missing.
    for (const std::string& after :
         std::initializer_list<std::string>{"", " 1 2 3", "4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21",
                                            "\n\n\n\n\n\n\n\n", std::string(40, ' ')}) {
        const std::vector<std::string> lines = {"9", text, after, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"};
        for (const int from : {0, 1, 2, 3, 4, 6}) {
            const CheckedLines done = CheckLines(asLines(lines), 0, lines.size(), fast, from);
            QCOMPARE(done.checked, lines.size());
            QCOMPARE(done.results.text(), everyResult(lines, winningTexts, from));
        }
    }
    const CheckedLines alone = CheckLines(asLines({text}), 0, 1, fast, 0);
    QCOMPARE(alone.results.text(), everyResult({text}, winningTexts));
}

void TestCore::walkCountOnManyOddLines_data()
{
    pathRows();
}

void TestCore::walkCountOnManyOddLines()
{
    QFETCH(int, path);
    const OnPath on(path);
    // Odd texts of every kind, and the plain ones that the walk reads in wide steps.
    static const std::vector<std::string> odd = {"",   "0",        "00", "1",  "01",   "1.",  "5",
                                                 "05", "5.",       ".5", ".",  "..",   "5.0", "5.00",
                                                 ".0", "49",       "63", "64", "0064", "99",  "12345678901234567890",
                                                 "x",  "\xc3\xa9", "\t7"};
    static const std::vector<std::string> plain
        = {"", "0", "00", "1", "01", "5", "05", "7", "12", "49", "63", "64", "99", "007"};
    std::mt19937 random(49);
    std::uniform_int_distribution<int> fields(0, 9), gap(1, 3);
    const NumberTexts weekly = {"1", "05", "49", "63", "7.", ""};
    std::vector<std::string> lines;
    for (int round = 0; round < 100000; ++round) {
        const auto& pool = round % 2 ? plain : odd;
        std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
        std::string line;
        for (int f = fields(random); f > 0; --f)
            line += pool[pick(random)] + std::string(static_cast<std::size_t>(round % 2 ? 1 : gap(random)), ' ');
        line += pool[pick(random)];
        lines.push_back(line);
    }
    const CheckedLines done = CheckLines(asLines(lines), 0, lines.size(), WinningNumbers(weekly), 0);
    QCOMPARE(done.checked, lines.size());
    QVERIFY(done.results.text() == everyResult(lines, weekly));
    // Auto Check's own three: the lines passed over by their hits are those below it.
    QVERIFY(CheckLines(asLines(lines), 0, lines.size(), WinningNumbers(weekly)).results.text()
            == everyResult(lines, weekly, kReportThreshold));

    // Tickets as "Add" writes them, random numbers from 1 to 49, and this week's six:
    // every count from 0 to 6 comes, and at each threshold the same lines are kept.
    std::uniform_int_distribution<int> number(1, 49);
    std::vector<std::string> tickets;
    for (int round = 0; round < 100000; ++round) {
        std::string line = std::to_string(number(random));
        for (std::size_t k = 1; k < kNumbersPerTicket; ++k)
            line += ' ' + std::to_string(number(random));
        tickets.push_back(line);
    }
    const NumberTexts six = {"3", "14", "15", "9", "26", "49"};
    // Blocks of every small size, the last ticket at every place within its chunks: a
    // two-digit winning number that starts across the last 32 bytes is still found.
    const NumberTexts tens = {"12", "34", "45", "1", "2", "3"};
    for (std::size_t before = 0; before < 80; ++before) {
        const std::vector<std::string> block = {std::string(before, ' '), "12 34 45 23 11 48"};
        QVERIFY2(CheckLines(asLines(block), 0, block.size(), WinningNumbers(tens)).results.text()
                     == everyResult(block, tens, kReportThreshold),
                 qPrintable(QStringLiteral("%1 bytes before").arg(before)));
    }
    // An empty line that starts exactly where a span of the walk's maps ends (a span
    // is 8,192 bytes), after lines of one digit: its window starts past the span (the
    // sanitizers saw the read on the portable path).
    for (const auto& [first, ones] : {std::pair{"", 4095}, std::pair{"77", 8190}}) {
        std::vector<std::string> atSpanEnd{first};
        atSpanEnd.insert(atSpanEnd.end(), static_cast<std::size_t>(ones), "7");
        atSpanEnd.insert(atSpanEnd.end(), {"", "1 2 3 4 5 6"});
        QVERIFY(CheckLines(asLines(atSpanEnd), 0, atSpanEnd.size(), WinningNumbers(weekly), 0).results.text()
                == everyResult(atSpanEnd, weekly));
    }
    for (const int from : {0, 1, 2, 3, 4, 6})
        QVERIFY2(CheckLines(asLines(tickets), 0, tickets.size(), WinningNumbers(six), from).results.text()
                     == everyResult(tickets, six, from),
                 qPrintable(QStringLiteral("from %1 matches").arg(from)));
}

void TestCore::checkLines_data()
{
    pathRows();
}

void TestCore::checkLines()
{
    QFETCH(int, path);
    const OnPath on(path);
    const Lines lines = asLines({"1 2 3 4 5 6", "7 8 9 10 11 12", "1 2 3 10 11 12", "1 2 30 10 11 12"});
    const WinningNumbers winning({"1", "2", "3", "4", "5", "6"});
    const auto linesOf = [](const Lines& kept) {
        std::vector<std::string> each;
        for (std::size_t i = 0; i < kept.size(); ++i)
            each.emplace_back(kept.line(i));
        return each;
    };

    const CheckedLines all = CheckLines(lines, 0, lines.size(), winning);
    QCOMPARE(all.checked, std::size_t{4});
    QCOMPARE(linesOf(all.results),
             (std::vector<std::string>{"1 2 3 4 5 6   6 numbers right", "1 2 3 10 11 12   3 numbers right"}));
    // From the line after a selection, and no further than the lines go.
    const CheckedLines rest = CheckLines(lines, 2, 5, winning);
    QCOMPARE(rest.checked, std::size_t{2});
    QCOMPARE(linesOf(rest.results), std::vector<std::string>{"1 2 3 10 11 12   3 numbers right"});
    QCOMPARE(CheckLines(lines, 4, 1, winning).checked, std::size_t{0});
    QCOMPARE(CheckLines(lines, 1, 0, winning).checked, std::size_t{0});
}

// Results in blocks as a list keeps them: the same lines in the same order as in one
// text, no block past kListBlockLines, whatever blocks the lines are checked in.
void TestCore::checkLinesInBlocks_data()
{
    pathRows();
}

void TestCore::checkLinesInBlocks()
{
    QFETCH(int, path);
    const OnPath on(path);
    std::vector<std::string> tickets;
    for (int i = 0; i < 10000; ++i)
        tickets.push_back(std::to_string(i % 7 + 1) + " " + std::to_string(i % 5 + 2) + " 3 4 "
                          + std::to_string(i % 49));
    const NumberTexts six = {"1", "2", "3", "4", "5", "6"};
    const WinningNumbers winning(six);
    for (const int from : {0, 3, 5}) {
        // In three lists of lines, checked from a middle row on.
        const std::vector<std::vector<std::string>> parts = {{tickets.begin(), tickets.begin() + 2500},
                                                             {tickets.begin() + 2500, tickets.begin() + 9000},
                                                             {tickets.begin() + 9000, tickets.end()}};
        CheckedBlocks done;
        for (const auto& part : parts)
            CheckLines(asLines(part), 0, part.size(), winning, done, from);
        CheckLines(asLines(tickets), 9990, 100, winning, done, from);
        std::vector<std::string> expected = tickets;
        expected.insert(expected.end(), tickets.begin() + 9990, tickets.end());
        QCOMPARE(done.checked, expected.size());
        Lines all;
        std::size_t count = 0;
        for (const Lines& block : done.results) {
            QVERIFY(block.size() <= kListBlockLines);
            all.append(block, 0, block.size());
            count += block.size();
        }
        QCOMPARE(done.resultCount, count);
        QCOMPARE(all.text(), everyResult(expected, six, from));
        const CheckedLines whole = CheckLines(asLines(expected), 0, expected.size(), winning, from);
        QCOMPARE(done.lastResultCount, whole.lastResultCount);
        QVERIFY(from != 0 || done.results.size() >= 3);
    }
}

// Lines kept in one text, with ends in 32 bits or, past the narrow text, in 64 (as a
// text of 4 GiB would be: the same rows, removals and check).
void TestCore::keptLines_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<qulonglong>("narrowText");
    for (const WalkPath path : WalkPathsHere()) {
        pathRow(path, "narrow") << qulonglong{Lines::kNarrowText};
        pathRow(path, "wide from the start") << qulonglong{0};
        pathRow(path, "wide from the third line") << qulonglong{15};
    }
}

void TestCore::keptLines()
{
    QFETCH(int, path);
    QFETCH(qulonglong, narrowText);
    const OnPath on(path);
    std::vector<std::string> expected = {"1 2 3 4 5 6", "", "7 8\n9", "1 2 3 10 11 12", "4 5 6", "x"};
    Lines lines(narrowText);
    for (const auto& line : expected)
        lines.append(line);
    QCOMPARE(lines.narrow(), narrowText >= 40);
    const WinningNumbers winning({"1", "2", "3", "4", "5", "6"});
    const NumberTexts six = {"1", "2", "3", "4", "5", "6"};
    // Removed from the middle, the end and the start, down to none and added again.
    for (const std::size_t row : {std::size_t{2}, std::size_t{4}, std::size_t{0}, std::size_t{0}}) {
        lines.erase(row);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(row));
        QCOMPARE(lines.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            QCOMPARE(lines.line(i), std::string_view(expected[i]));
        for (const int from : {0, 3})
            QCOMPARE(CheckLines(lines, 0, lines.size(), winning, from).results.text(),
                     everyResult(expected, six, from));
    }
    while (!lines.empty())
        lines.erase(lines.size() - 1);
    QCOMPARE(lines.text(), std::string());
    lines.append("1 2 3");
    QCOMPARE(lines.line(0), std::string_view("1 2 3"));
    QCOMPARE(lines.text(), std::string("\n1 2 3\n"));

    // A range of lines copied at once, into narrow ends, wide ones, and ends that
    // widen on the way.
    Lines source(narrowText);
    for (const char* line : {"a", "1 2 3 4 5 6", "", "7 8"})
        source.append(line);
    for (const std::size_t into : {Lines::kNarrowText, std::size_t{0}, std::size_t{8}}) {
        Lines copy(into);
        copy.append("x");
        copy.append(source, 1, 3);
        copy.append(source, 0, 0);
        copy.append("y");
        const std::vector<std::string_view> want = {"x", "1 2 3 4 5 6", "", "7 8", "y"};
        QCOMPARE(copy.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i)
            QCOMPARE(copy.line(i), want[i]);
        QCOMPARE(copy.text(), std::string("\nx\n1 2 3 4 5 6\n\n7 8\ny\n"));
    }
}

// The path the walk takes: the widest, unless one is forced; one this processor
// cannot run is never taken.
void TestCore::walkPaths()
{
    const std::vector<WalkPath> here = WalkPathsHere();
    QCOMPARE(here.front(), WalkPath::Portable);
    if (!qEnvironmentVariableIsSet("KIVRA_WALK_PATH"))
        QCOMPARE(CurrentWalkPath(), here.back());
    for (const WalkPath path : here) {
        ForceWalkPath(path);
        QCOMPARE(CurrentWalkPath(), path);
    }
    ForceWalkPath(std::nullopt);
#if defined(__x86_64__)
    QVERIFY(std::find(here.begin(), here.end(), WalkPath::Sse2) != here.end());
#endif
}

// KIVRA_WALK_PATH names a path this processor runs, or it is an error that says why:
// a misspelt or unrunnable name checking on another path would time the wrong one.
void TestCore::walkPathAsked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("path"); // -1: an error
    QTest::addColumn<QString>("why");
    for (const WalkPath path : WalkPathsHere())
        QTest::newRow(qPrintable(toQt(WalkPathName(path)))) << toQt(WalkPathName(path)) << int(path) << QString();
    const QString none = QStringLiteral("names no walk path");
    QTest::newRow("unknown") << QStringLiteral("avx3") << -1 << none;
    QTest::newRow("capitals") << QStringLiteral("AVX2") << -1 << none;
    QTest::newRow("empty") << QString() << -1 << none;
    QTest::newRow("a space after") << QStringLiteral("sse2 ") << -1 << none;
    const std::vector<WalkPath> built = WalkPathsBuilt(), here = WalkPathsHere();
    for (const WalkPath path : {WalkPath::Avx2, WalkPath::Avx512}) {
        const QString name = toQt(WalkPathName(path));
        if (std::find(built.begin(), built.end(), path) == built.end())
            QTest::newRow(qPrintable(name + QStringLiteral(", not built")))
                << name << -1 << QStringLiteral("no such path");
        else if (std::find(here.begin(), here.end(), path) == here.end())
            QTest::newRow(qPrintable(name + QStringLiteral(", not here"))) << name << -1 << QStringLiteral("lacks");
    }
}

void TestCore::walkPathAsked()
{
    QFETCH(QString, name);
    QFETCH(int, path);
    QFETCH(QString, why);
    std::string error;
    const std::optional<WalkPath> asked = WalkPathAsked(toCore(name), error);
    if (path >= 0) {
        QCOMPARE(asked, std::optional(static_cast<WalkPath>(path)));
        QVERIFY(error.empty());
        return;
    }
    QVERIFY(!asked);
    const QString message = toQt(error);
    QVERIFY2(message.startsWith(QStringLiteral("KIVRA_WALK_PATH=") + name), qPrintable(message));
    QVERIFY2(message.contains(why), qPrintable(message));
    // It says which paths there are.
    for (const WalkPath here : WalkPathsHere())
        QVERIFY2(message.contains(toQt(WalkPathName(here))), qPrintable(message));
}

// A path runs only where the processor has every extension its file is built for: a
// flag the check did not ask for (BMI1 was left out once) is an illegal instruction
// on a processor without it.
void TestCore::pathCheckAsksForEveryExtensionItIsBuiltFor_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<QString>("flags");  // as the build gives them; empty where not built
    QTest::addColumn<QString>("needed"); // the extension that names the path
#ifdef KIVRA_AVX2_FLAGS
    QTest::newRow("avx2") << int(WalkPath::Avx2) << QStringLiteral(KIVRA_AVX2_FLAGS) << QStringLiteral("avx2");
#else
    QTest::newRow("avx2, not built") << int(WalkPath::Avx2) << QString() << QString();
#endif
#ifdef KIVRA_AVX512_FLAGS
    QTest::newRow("avx512") << int(WalkPath::Avx512) << QStringLiteral(KIVRA_AVX512_FLAGS)
                            << QStringLiteral("avx512vbmi");
#else
    QTest::newRow("avx512, not built") << int(WalkPath::Avx512) << QString() << QString();
#endif
}

void TestCore::pathCheckAsksForEveryExtensionItIsBuiltFor()
{
    QFETCH(int, path);
    QFETCH(QString, flags);
    QFETCH(QString, needed);
    QStringList built;
    for (const QString& flag : flags.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (flag.startsWith(QLatin1String("-m")))
            built << flag.mid(2);
    QStringList asked;
    for (const std::string_view name : WalkPathExtensions(static_cast<WalkPath>(path)))
        asked << QString::fromLatin1(name.data(), qsizetype(name.size()));
    built.sort();
    asked.sort();
    QCOMPARE(asked, built);
    const std::vector<WalkPath> paths = WalkPathsBuilt();
    const bool isBuilt = std::find(paths.begin(), paths.end(), static_cast<WalkPath>(path)) != paths.end();
    QCOMPARE(isBuilt, !flags.isEmpty());
    if (isBuilt)
        QVERIFY(built.contains(needed));
}

// "Generate" takes one value without seeding, then each run seeds and draws.
void TestCore::generate_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("runs");
    QTest::newRow("0.99: five runs") << 0.99 << 5;
    QTest::newRow("0.5: three runs") << 0.5 << 3;
    QTest::newRow("just under 1/3: one run") << std::nextafter(1.0 / 3, 0.0) << 1;
    QTest::newRow("0.1: still one run") << 0.1 << 1;
    QTest::newRow("zero: still one run") << 0.0 << 1;
}

void TestCore::generate()
{
    QFETCH(double, r);
    QFETCH(int, runs);
    ScriptedRandom random{r};
    for (int run = 0; run < runs; ++run)
        random.pushDrawing({1, 2, 3, 4, 5, 6 + run});
    Pick last;
    int made = 0;
    Generate(random, [&] {
        ++made;
        last = RunDraw(random);
    });
    QCOMPARE(made, runs);
    std::string order = "n";
    for (int run = 0; run < runs; ++run) {
        order.push_back('s');
        order.append(kNumbersPerTicket, 'n');
    }
    QCOMPARE(random.order, order);
    QCOMPARE(last.back(), std::to_string(6 + runs - 1));
    QCOMPARE(random.left(), std::size_t{0});
}

void TestCore::everyDrawIsAValidPick()
{
    StdRandomSource random;
    random.seed(4949);
    std::set<int> seen;
    for (int round = 0; round < 20000; ++round) {
        const auto pick = DrawPick(random);
        const QString fault = pickFault(pick);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(fault)));
        for (const auto& text : pick)
            seen.insert(std::stoi(text));
    }
    // 1 and the highest included: every lottery number can be drawn.
    QCOMPARE(seen.size(), std::size_t{kHighestNumber});
}

void TestCore::randomSource()
{
    StdRandomSource a, b;
    std::vector<double> first;
    for (int i = 0; i < 1000; ++i) {
        const double r = a.next();
        QVERIFY(r >= 0 && r < 1);
        QCOMPARE(b.next(), r); // both unseeded: the engine's fixed start
        first.push_back(r);
    }

    // Two clock seedings a microsecond apart give different sequences.
    a.seedFromClock();
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::microseconds(1)) { }
    b.seedFromClock();
    bool differ = false;
    for (int i = 0; i < 8; ++i)
        differ = (a.next() != b.next()) || differ;
    QVERIFY(differ);
}

QTEST_APPLESS_MAIN(TestCore)
#include "tst_core.moc"
