// SPDX-License-Identifier: MIT
// The Kivra Number Checker window on the real widgets.
#include "windows/checkerwindow.h"
#include "windowtesting.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest/QTest>

using namespace kivra;

using Checker = Harness<CheckerWindow>;

namespace {

const QString kExample1 = QStringLiteral("45 3 2 21 33 4  ");
const QString kExample2 = QStringLiteral("1 2 3 4 5 6");

} // namespace

class TestCheckerWindow : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void startState();
    void tabCycle();
    void checksOnTheExamples_data();
    void checksOnTheExamples();
    void firstAddGoesAfterTheExamples();

    void rangeWarnings_data();
    void rangeWarnings();
    void letterBringsOnlyItsOwnMessage();
    void numberBoxRule_data();
    void numberBoxRule();
    void replacingText_data() { addReplacingRows(); }
    void replacingText();
    void resizeMovesNothing();
};

void TestCheckerWindow::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestCheckerWindow::startState()
{
    Checker t;
    CheckerWindow& w = t.window;
    compareWithTable(w, CheckerWindow::table());
    if (QTest::currentTestFailed())
        return;
    // What a user sees, independently of the table.
    checkPlaces(w, {
                       {"Text14", {104, 8, 25, 19}},
                       {"Text19", {224, 8, 25, 19}},
                       {"Text1", {344, 8, 121, 19}},
                       {"Command1", {168, 40, 153, 25}},
                       {"Command3", {168, 72, 153, 25}},
                       {"Frame1", {0, 32, 161, 297}},
                       {"Text13", {8, 48, 25, 19}},
                       {"Text8", {128, 48, 25, 19}},
                       {"Command2", {72, 80, 81, 33}},
                       {"List1", {8, 120, 145, 199}},
                       {"Frame2", {168, 104, 353, 225}},
                       {"List2", {176, 120, 329, 199}},
                       {"Label3", {8, 336, 492, 45}},
                   });
    checkRowsLeftToRight(w);
    checkNothingOverlaps(w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Kivra Checker"));
    QCOMPARE(w.size(), QSize(530, 384));
    QCOMPARE(linesOf(*ticketList(w)), (QStringList{kExample1, kExample2}));
    QCOMPARE(ticketList(w)->listIndex(), -1);
    QVERIFY(linesOf(*resultList(w)).isEmpty());
    QCOMPARE(leftToRight(winningBoxes(w), &QLineEdit::text), (QStringList{"1", "2", "3", "4", "5", "6"}));
    QCOMPARE(leftToRight(entryBoxes(w), &QLineEdit::text), (QStringList{"2", "3", "4", "6", "1", "5"}));
    QVERIFY(w.windowIcon().isNull()); // the toolkit's own

    t.showActive();
    QCOMPARE(QApplication::focusWidget(), currentNumber(w));
    QVERIFY(t.messages.shown.empty()); // the initial texts bring no warning
    // Sizable, with minimise and maximise.
    QVERIFY(w.minimumSize() != w.maximumSize());
    QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    // The notes label wraps inside its fixed size.
    QVERIFY(noteLabel(w)->wordWrap());
    QVERIFY(noteLabel(w)->text().startsWith(
        QStringLiteral("Kivra Checker beta 1: the  check if the keypressed is a number i got from ")));
    QVERIFY(noteLabel(w)->text().endsWith(
        QStringLiteral(" new: error handling auto check coming soon : duplicate number checking")));
}

void TestCheckerWindow::tabCycle()
{
    Checker t;
    t.showActive();
    const QStringList expected
        = {"Text1",  "Command1", "List1",  "Command2", "Text8",  "Text9",  "Text10", "Text11",   "Text12",
           "Text13", "Text19",   "Text18", "Text17",   "Text16", "Text15", "Text14", "Command3", "List2"};
    QCOMPARE(::tabCycle(t.window), expected);
}

void TestCheckerWindow::checksOnTheExamples_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::newRow("auto check") << "a";
    QTest::newRow("two manual checks") << "mm";
}

void TestCheckerWindow::checksOnTheExamples()
{
    QFETCH(QString, clicks);
    Checker t;
    CheckerWindow& w = t.window;
    t.showActive();
    for (const QChar click : clicks)
        QTest::mouseClick(click == QLatin1Char('m') ? manualCheckButton(w) : autoCheckButton(w), Qt::LeftButton);
    QCOMPARE(linesOf(*resultList(w)),
             (QStringList{"45 3 2 21 33 4     3 numbers right", "1 2 3 4 5 6   6 numbers right"}));
    QCOMPARE(ticketList(w)->listIndex(), 1);
    QCOMPARE(currentNumber(w)->text(), kExample2);
    const QRect item = ticketList(w)->visualRect(ticketList(w)->lines().index(1));
    QVERIFY(ticketList(w)->viewport()->rect().contains(item));
    QVERIFY(t.messages.shown.empty());
}

void TestCheckerWindow::firstAddGoesAfterTheExamples()
{
    Checker t;
    QTest::mouseClick(addButton(t.window), Qt::LeftButton);
    QCOMPARE(linesOf(*ticketList(t.window)), (QStringList{kExample1, kExample2, "2 3 4 6 1 5"}));
}

// Keys typed into a box: digits and "." as themselves, "<" Backspace, "*" select all.
void TestCheckerWindow::rangeWarnings_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("messages");

    const QString big = QStringLiteral("error: no numbers bigger than 49");
    const QString small = QStringLiteral("error: no numbers smaller than 1");
    QTest::newRow("1") << ""
                       << "1"
                       << "1" << QStringList{};
    QTest::newRow("49") << ""
                        << "49"
                        << "49" << QStringList{};
    QTest::newRow("50") << ""
                        << "50"
                        << "50" << QStringList{big};
    QTest::newRow("99") << ""
                        << "99"
                        << "99" << QStringList{big};
    QTest::newRow("0") << ""
                       << "0"
                       << "0" << QStringList{small};
    QTest::newRow("00") << ""
                        << "00"
                        << "00" << QStringList{small, small};
    QTest::newRow("point then 5") << ""
                                  << ".5"
                                  << ".5" << QStringList{small};
    QTest::newRow("5 then point") << ""
                                  << "5."
                                  << "5." << QStringList{};
    QTest::newRow("two points") << ""
                                << ".."
                                << ".." << QStringList{};
    QTest::newRow("7, 0, 05") << "7"
                              << "*05"
                              << "05" << QStringList{small};
    QTest::newRow("5, 55, 5") << "5"
                              << "5<"
                              << "5" << QStringList{big};
    QTest::newRow("emptied by backspace") << "3"
                                          << "<"
                                          << "" << QStringList{};
}

void TestCheckerWindow::rangeWarnings()
{
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(QStringList, messages);

    Checker t;
    CheckerWindow& w = t.window;
    t.showActive();
    // Every number box warns the same.
    QLineEdit* current = nullptr;
    // While a warning is up, the character that brought it already stands in the box.
    QStringList textsWhenShown;
    t.messages.onShow = [&](const QString&) { textsWhenShown << current->text(); };
    for (QLineEdit* box : numberBoxes(w)) {
        current = box;
        textsWhenShown.clear();
        t.messages.shown.clear();
        box->setFocus();
        box->setText(before);
        QVERIFY(t.messages.shown.empty()); // only edits by the user are warned
        for (const QChar key : keys) {
            if (key == QLatin1Char('*'))
                box->selectAll();
            else if (key == QLatin1Char('<'))
                QTest::keyClick(box, Qt::Key_Backspace);
            else
                QTest::keyClicks(box, QString(key));
        }
        QCOMPARE(box->text(), after);
        QCOMPARE(t.messages.texts(), messages);
        for (std::size_t i = 0; i < t.messages.shown.size(); ++i) {
            const auto& message = t.messages.shown[i];
            QCOMPARE(message.kind, QStringLiteral("warn"));
            QCOMPARE(message.title, QStringLiteral("Kivra Number Checker"));
            const double value = NumberValue(toCore(textsWhenShown[int(i)])).value_or(25);
            QVERIFY2(message.text.contains(QLatin1String("bigger")) ? value > 49 : value < 1,
                     qPrintable(textsWhenShown[int(i)]));
        }
    }
}

void TestCheckerWindow::letterBringsOnlyItsOwnMessage()
{
    Checker t;
    t.showActive();
    QTest::keyClick(winningBoxes(t.window)[0], Qt::Key_A);
    QCOMPARE(t.messages.texts(), QStringList{"error: no letters"});
    QCOMPARE(t.messages.shown[0].title, QStringLiteral("Kivra Number Checker"));
    QCOMPARE(winningBoxes(t.window)[0]->text(), QStringLiteral("1"));
}

// The rule of the number boxes holds here as in the tools window, and the range
// warnings read what a box holds after it: a pasted ５０ warns as 50 does.
void TestCheckerWindow::numberBoxRule_data()
{
    addRuleRows();
}

void TestCheckerWindow::numberBoxRule()
{
    QFETCH(int, entry);
    QFETCH(int, row);
    const RuleRow rule = numberRuleRows()[static_cast<std::size_t>(row)];
    Checker t;
    const QStringList others = checkRuleRow(t, Entry(entry), rule);
    if (QTest::currentTestFailed())
        return;
    // Each of the two boxes warns for what it holds, as a typed number would.
    bool number = false;
    const double value = rule.refused ? 5 : rule.shown.toDouble(&number);
    QStringList warnings;
    if (number && value > 49)
        warnings << QStringLiteral("error: no numbers bigger than 49")
                 << QStringLiteral("error: no numbers bigger than 49");
    if (number && value < 1)
        warnings << QStringLiteral("error: no numbers smaller than 1")
                 << QStringLiteral("error: no numbers smaller than 1");
    QCOMPARE(others, warnings);
    for (const auto& message : t.messages.shown)
        QCOMPARE(message.title, QStringLiteral("Kivra Number Checker"));
}

// What replaces part of a box has the room of what it replaces.
void TestCheckerWindow::replacingText()
{
    QFETCH(int, row);
    Checker t;
    checkReplacingRow(t, replacingRows()[static_cast<std::size_t>(row)]);
}

void TestCheckerWindow::resizeMovesNothing()
{
    Checker t;
    CheckerWindow& w = t.window;
    t.showActive();
    std::vector<std::pair<QWidget*, QRect>> before;
    for (const Control& control : CheckerWindow::table()) {
        auto* child = w.findChild<QWidget*>(QString::fromLatin1(control.name));
        QVERIFY(child);
        before.emplace_back(child, child->geometry());
    }
    for (const QSize size : {QSize(900, 700), QSize(250, 150), QSize(530, 384)}) {
        w.resize(size);
        QTRY_COMPARE(w.size(), size);
        for (const auto& [child, geometry] : before)
            QCOMPARE(child->geometry(), geometry);
    }
}

KIVRA_WIDGET_TEST_MAIN(TestCheckerWindow)

#include "tst_checkerwindow.moc"
