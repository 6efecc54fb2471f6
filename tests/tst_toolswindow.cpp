// SPDX-License-Identifier: MIT
// The Kivra Tools window on the real widgets.
#include "draw.h"
#include "platform/undobudget.h"
#include "widgets/linelistmodel.h"
#include "widgets/linklabel.h"
#include "widgets/numberkeyfilter.h"
#include "windows/toolswindow.h"
#include "widgets/numberboxtext.h"
#include "windowtesting.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QMenu>
#include <QScrollBar>
#include <QtTest/QTest>

#include <stdexcept>

#if defined(KIVRA_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

using namespace kivra;

using Tools = Harness<ToolsWindow>;

class TestToolsWindow : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void startState();
    void windowFrame();
    void notMovableOnX11();
    void quickDragsAreUndone();
    void undoBudget_data();
    void undoBudget();
    void tabCycle();
    void unknownControlFails_data();
    void unknownControlFails();

    void check_data();
    void check();
    void manualCheckAfterClickedEntry();
    void listKeys_data();
    void listKeys();
    void listWidthFollowsItsLines();
    void listWidthAsAFreshList_data();
    void listWidthAsAFreshList();
    void listWidthAfterAFontChange_data();
    void listWidthAfterAFontChange();
    void scrollBarsComeWithTheResults();
    void longListsAcrossBlocks();

    void add_data();
    void add();
    void remove_data();
    void remove();
    void clearList_data();
    void clearList();
    void clearResults();

    void keyFilter_data();
    void keyFilter();
    void keyFilterOnEveryNumberBox();
    void numberBoxRule_data();
    void numberBoxRule();
    void replacingText_data() { addReplacingRows(); }
    void replacingText();
    void longTextIsReadOnlyAsFarAsItCanMatter();
    void pasteSlotLeavesOnlyWhatCounts();
    void numberBoxMenuShowsNoShortcuts();

    void generateShowsTheLastPick();
    void generatorAdd();
    void generateWithRealSource();

    void link();
    void linkReadsOnEveryPalette();
    void closeAsksNothing();
};

void TestToolsWindow::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestToolsWindow::startState()
{
    Tools t;
    ToolsWindow& w = t.window;
    compareWithTable(w, ToolsWindow::table());
    if (QTest::currentTestFailed())
        return;

    // What a user sees first, independently of the table.
    checkPlaces(
        w, {
               {"Image1", {8, 8, 128, 48}},       {"Frame1", {8, 64, 537, 353}},    {"Text14", {120, 88, 25, 19}},
               {"Text19", {240, 88, 25, 19}},     {"Text1", {360, 88, 121, 19}},    {"Command1", {360, 120, 153, 25}},
               {"Command3", {360, 152, 153, 25}}, {"Frame3", {16, 112, 313, 297}},  {"Text13", {24, 128, 25, 19}},
               {"Text8", {144, 128, 25, 19}},     {"Command2", {88, 160, 81, 33}},  {"Command6", {88, 304, 81, 41}},
               {"List1", {176, 128, 145, 264}},   {"Frame2", {344, 184, 193, 225}}, {"List2", {352, 200, 177, 173}},
               {"Command9", {352, 384, 177, 17}}, {"Frame4", {552, 64, 257, 153}},  {"Num(1)", {600, 96, 25, 19}},
               {"Command7", {576, 160, 97, 41}},  {"Image3", {552, 224, 259, 128}},
           });
    QCOMPARE(siteLink(w)->pos(), QPoint(712, 40));
    checkRowsLeftToRight(w);
    const std::vector<QLineEdit*> picks{pickBox(w, 1), pickBox(w, 2), pickBox(w, 3),
                                        pickBox(w, 4), pickBox(w, 5), pickBox(w, 6)};
    QCOMPARE(leftToRight(picks, &QObject::objectName),
             (QStringList{"Num(1)", "Num(2)", "Num(3)", "Num(4)", "Num(5)", "Num(6)"}));
    // The title's shadow lies under it on purpose; nothing else overlaps.
    checkNothingOverlaps(w, {{"Label3", "Label4"}});
    QCOMPARE(w.windowTitle(), QStringLiteral("Kivra Tools"));
    QCOMPARE(leftToRight(winningBoxes(w), &QLineEdit::text), (QStringList{"1", "2", "3", "4", "5", "6"}));
    QCOMPARE(leftToRight(entryBoxes(w), &QLineEdit::text), (QStringList{"2", "3", "4", "6", "1", "5"}));
    QVERIFY(linesOf(*ticketList(w)).isEmpty());
    QVERIFY(linesOf(*resultList(w)).isEmpty());
    QVERIFY(currentNumber(w)->text().isEmpty());
    for (QLineEdit* box : hiddenBoxes(w))
        QVERIFY(box->text().isEmpty() && box->isHidden());
    for (int k = 1; k <= 6; ++k)
        QVERIFY(pickBox(w, k)->text().isEmpty() && pickBox(w, k)->isReadOnly());
    QVERIFY(!saveListButton(w)->isEnabled());
    QVERIFY(drawButton(w)->isHidden());
    // The timer never fires: a few of its intervals go by without a tick.
    QVERIFY(!idleTimer(w)->isActive());
    QSignalSpy ticks(idleTimer(w), &QTimer::timeout);
    QTest::qWait(3 * idleTimer(w)->interval());
    QCOMPARE(ticks.count(), 0);

    // The title, its shadow beneath it, and the link.
    // The named fonts, or the look-alikes the set-up installs, really in use.
    const auto resolved = [](const QFont& font, const char* named, const char* lookAlike) {
        const QString family = QFontInfo(font).family();
        return family == QLatin1String(named)
               || (family == QLatin1String(lookAlike) && !QFontDatabase::hasFamily(QLatin1String(named)));
    };
    QVERIFY2(resolved(titleLabel(w)->font(), "Arial Black", "Lato Black"),
             qPrintable(QFontInfo(titleLabel(w)->font()).family()));
    QCOMPARE(titleLabel(w)->font().pointSizeF(), 24.0);
    QVERIFY(titleLabel(w)->font().bold());
    QCOMPARE(titleShadow(w)->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    const QObjectList order = w.children();
    QVERIFY(order.indexOf(titleShadow(w)) < order.indexOf(titleLabel(w)));
    QCOMPARE(siteLink(w)->text(), QStringLiteral(EXPECTED_HOST));
    QVERIFY(siteLink(w)->font().underline());
    QCOMPARE(siteLink(w)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(siteLink(w)->cursor().shape(), Qt::UpArrowCursor);
    QVERIFY2(resolved(w.font(), "MS Sans Serif", "Liberation Sans"), qPrintable(QFontInfo(w.font()).family()));
    QCOMPARE(w.font().pointSizeF(), 8.25);

    // Labels, frames and pictures never take the focus.
    for (QWidget* widget : w.findChildren<QWidget*>())
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QGroupBox*>(widget))
            QVERIFY2(widget->focusPolicy() == Qt::NoFocus, qPrintable(widget->objectName()));
}

void TestToolsWindow::windowFrame()
{
    Tools t;
    ToolsWindow& w = t.window;
    t.showActive();
    QCOMPARE(w.size(), QSize(820, 424));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    const Qt::WindowFlags flags = w.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowIcon().availableSizes().contains(QSize(32, 32)));
    // Centred, give or take what the window manager adds for its frame.
    const QPoint off = w.geometry().center() - w.screen()->availableGeometry().center();
    QVERIFY2(qAbs(off.x()) <= 16 && qAbs(off.y()) <= 16,
             qPrintable(QStringLiteral("%1, %2").arg(off.x()).arg(off.y())));
}

void TestToolsWindow::notMovableOnX11()
{
#if defined(KIVRA_HAVE_XCB)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
        QSKIP("not on X11");
    Tools t;
    t.showActive();
    xcb_connection_t* connection = x11->connection();
    static constexpr char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    QVERIFY(atom);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(t.window.winId()), atom->atom, atom->atom, 0, 5),
        nullptr);
    std::free(atom);
    QVERIFY(reply);
    QCOMPARE(xcb_get_property_value_length(reply), 20);
    const auto* hints = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    const std::uint32_t functions = hints[1];
    std::free(reply);
    QVERIFY(hints != nullptr);
    QCOMPARE(functions, std::uint32_t{1u << 5}); // close only: no move, resize, minimise or maximise
#else
    QSKIP("built without X11");
#endif
}

// A user's drags, each straight after the window came back, are each undone at once:
// only a window manager's own moves count against the undos' budget. On X11 with no
// window manager: the button held at the X server (xdotool, away from the window) while
// the window moves, as during a window manager's drag.
void TestToolsWindow::quickDragsAreUndone()
{
#if defined(KIVRA_HAVE_XCB)
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("not on X11");
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    QVERIFY2(!xdotool.isEmpty(), "xdotool holds the button here, and it is not installed");
    Tools t;
    ToolsWindow& w = t.window;
    t.showActive();
    int moves = 0;
    struct MoveCount final : QObject {
        explicit MoveCount(int& moves)
            : moves_(moves)
        { }
        bool eventFilter(QObject*, QEvent* event) override
        {
            moves_ += event->type() == QEvent::Move;
            return false;
        }
        int& moves_;
    } counting(moves);
    w.installEventFilter(&counting);
    const QRect screen = w.screen()->geometry();
    QCOMPARE(QProcess::execute(xdotool, {QStringLiteral("mousemove"), QString::number(screen.right()),
                                         QString::number(screen.bottom())}),
             0);
    QTest::qWait(600); // past the window's placing
    const QPoint home = w.geometry().topLeft();
    const auto button = [&](const char* how) {
        return QProcess::execute(xdotool, {QString::fromLatin1(how), QStringLiteral("1")}) == 0;
    };
    QString rounds;
    for (int round = 1; round <= 8; ++round) {
        QVERIFY(button("mousedown"));
        const int before = moves;
        w.move(home + QPoint(140, 100));
        const bool moved = QTest::qWaitFor([&] { return moves > before; }, 2000);
        QVERIFY(button("mouseup"));
        QVERIFY2(moved, qPrintable(QStringLiteral("round %1: the window did not move").arg(round)));
        QElapsedTimer clock;
        clock.start();
        const bool back = QTest::qWaitFor([&] { return w.geometry().topLeft() == home; }, 5000);
        rounds += QStringLiteral("round %1 back after %2 ms; ").arg(round).arg(clock.elapsed());
        QVERIFY2(back && clock.elapsed() < 300, qPrintable(rounds));
    }
#else
    QSKIP("built without X11");
#endif
}

void TestToolsWindow::undoBudget_data()
{
    // When the window manager's changes come (ms), and which of them the window undoes.
    QTest::addColumn<QList<qint64>>("at");
    QTest::addColumn<QString>("undone");
    QTest::newRow("a user doing the same twice") << QList<qint64>{0, 450} << "yy";
    QTest::newRow("three rounds, then the window manager wins") << QList<qint64>{0, 10, 20, 30, 40} << "yyynn";
    QTest::newRow("it wins until the rounds are old") << QList<qint64>{0, 10, 20, 1999, 2000, 2009, 2010} << "yyynyny";
    QTest::newRow("spread out, always undone") << QList<qint64>{0, 700, 1400, 2100, 2800, 3500} << "yyyyyy";
}

void TestToolsWindow::undoBudget()
{
    QFETCH(QList<qint64>, at);
    QFETCH(QString, undone);
    UndoBudget budget;
    QString got;
    for (const qint64 ms : at)
        got += budget.spendAt(ms) ? QLatin1Char('y') : QLatin1Char('n');
    QCOMPARE(got, undone);
}

void TestToolsWindow::tabCycle()
{
    Tools t;
    t.showActive();
    QCOMPARE(QApplication::focusWidget(), resultList(t.window));
    const QStringList expected = {
        "List2",    "Command3", "Text14", "Text15", "Text16",   "Text17", "Text18",   "Text19", "Text13",   "Text12",
        "Text11",   "Text10",   "Text9",  "Text8",  "Command2", "List1",  "Command1", "Text1",  "Command4", "Command5",
        "Command7", "Command8", "Num(1)", "Num(2)", "Num(3)",   "Num(4)", "Num(5)",   "Num(6)", "Command9"};
    QCOMPARE(::tabCycle(t.window), expected);
}

// A row: tickets, the selection before, the clicks ("m" Manual, "a" Auto, "p" the user
// selecting the entry before), this week's numbers, then the selection, current
// ticket, hidden boxes and results after.
// A name the table lacks, or a control asked for as another kind, fails at once in
// every build, naming the control, rather than leave a null pointer to be met later.
void TestToolsWindow::unknownControlFails_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("said");
    QTest::newRow("a name the table lacks")
        << "Command10"
        << "\"Command10\" is in no row of the window's table (asked for as a QPushButton)";
    QTest::newRow("a control of another kind") << "List1"
                                               << "\"List1\" is a kivra::ListBox, not a QPushButton";
}

void TestToolsWindow::unknownControlFails()
{
    QFETCH(QString, name);
    QFETCH(QString, said);
    Tools t;
    try {
        [[maybe_unused]] QPushButton* found = t.window.controls().get<QPushButton>(qPrintable(name));
        QFAIL("a control was found");
    } catch (const std::out_of_range& e) {
        QVERIFY2(QString::fromUtf8(e.what()).endsWith(said), e.what());
    }
}

void TestToolsWindow::check_data()
{
    QTest::addColumn<QStringList>("tickets");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QStringList>("winning");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("results");

    const QStringList five = {"1 2 3 10 11 12", "7 8 9 10 11 12", "1 2 3 4 40 41", "4 5 20 21 22 23", "1 2 3 4 5 6"};
    const QStringList oneToSix = {"1", "2", "3", "4", "5", "6"};
    const QStringList none = {"", "", "", "", "", ""};

    QTest::newRow("manual from no selection checks the first")
        << five << -1 << "m" << oneToSix << 0 << "1 2 3 10 11 12" << QStringList{"1", "2", "3", "10", "11", "12"}
        << QStringList{"1 2 3 10 11 12   3 numbers right"};
    QTest::newRow("manual on a ticket of no win moves and shows it")
        << five << 0 << "m" << oneToSix << 1 << "7 8 9 10 11 12" << QStringList{"7", "8", "9", "10", "11", "12"}
        << QStringList{};
    QTest::newRow("two matches are not reported") << five << 2 << "m" << oneToSix << 3 << "4 5 20 21 22 23"
                                                  << QStringList{"4", "5", "20", "21", "22", "23"} << QStringList{};
    QTest::newRow("auto from no selection checks all in order")
        << five << -1 << "a" << oneToSix << 4 << "1 2 3 4 5 6" << oneToSix
        << QStringList{"1 2 3 10 11 12   3 numbers right", "1 2 3 4 40 41   4 numbers right",
                       "1 2 3 4 5 6   6 numbers right"};
    QTest::newRow("auto from the second checks the rest")
        << five << 1 << "a" << oneToSix << 4 << "1 2 3 4 5 6" << oneToSix
        << QStringList{"1 2 3 4 40 41   4 numbers right", "1 2 3 4 5 6   6 numbers right"};
    // The selected ticket wins, so checking it again would show.
    QTest::newRow("auto from a winning selection starts on the line after it")
        << five << 0 << "a" << oneToSix << 4 << "1 2 3 4 5 6" << oneToSix
        << QStringList{"1 2 3 4 40 41   4 numbers right", "1 2 3 4 5 6   6 numbers right"};
    QTest::newRow("manual on the last changes nothing")
        << five << 4 << "m" << oneToSix << 4 << "" << none << QStringList{};
    QTest::newRow("auto on the last changes nothing")
        << five << 4 << "a" << oneToSix << 4 << "" << none << QStringList{};
    QTest::newRow("manual on an empty list changes nothing")
        << QStringList{} << -1 << "m" << oneToSix << -1 << "" << none << QStringList{};
    QTest::newRow("auto on an empty list changes nothing")
        << QStringList{} << -1 << "a" << oneToSix << -1 << "" << none << QStringList{};
    QTest::newRow("walk past the end stops at the last")
        << QStringList{"1 2 3 4 5 6", "1 2 3 7 8 9"} << -1 << "mmmm" << oneToSix << 1 << "1 2 3 7 8 9"
        << QStringList{"1", "2", "3", "7", "8", "9"}
        << QStringList{"1 2 3 4 5 6   6 numbers right", "1 2 3 7 8 9   3 numbers right"};
    QTest::newRow("auto twice adds nothing the second time")
        << QStringList{"1 2 3 4 5 6"} << -1 << "aa" << oneToSix << 0 << "1 2 3 4 5 6" << oneToSix
        << QStringList{"1 2 3 4 5 6   6 numbers right"};
    QTest::newRow("a ticket checked twice is reported twice")
        << QStringList{"7 8 9 10 11 12", "9 1 2 3 10 11"} << -1 << "mmpm" << oneToSix << 1 << "9 1 2 3 10 11"
        << QStringList{"9", "1", "2", "3", "10", "11"}
        << QStringList{"9 1 2 3 10 11   3 numbers right", "9 1 2 3 10 11   3 numbers right"};
    QTest::newRow("winning typed with leading zeros and blanks")
        << QStringList{"5 6 7 8 9 10  "} << -1 << "m" << QStringList{"05", "06", "07", "", "", ""} << 0
        << "5 6 7 8 9 10  " << QStringList{"5", "6", "7", "8", "9", "10"}
        << QStringList{"5 6 7 8 9 10     3 numbers right"};
    QStringList long_(60, QStringLiteral("7 8 9 10 11 12"));
    long_ << QStringLiteral("1 2 3 4 5 6");
    QTest::newRow("auto on a long list ends on the last, in view")
        << long_ << -1 << "a" << oneToSix << 60 << "1 2 3 4 5 6" << oneToSix
        << QStringList{"1 2 3 4 5 6   6 numbers right"};
    QTest::newRow("a ticket repeating a number counts it once")
        << QStringList{"5 5 5 5 5 5"} << -1 << "m" << oneToSix << 0 << "5 5 5 5 5 5"
        << QStringList{"5", "5", "5", "5", "5", "5"} << QStringList{};
}

void TestToolsWindow::check()
{
    QFETCH(QStringList, tickets);
    QFETCH(int, selected);
    QFETCH(QString, clicks);
    QFETCH(QStringList, winning);
    QFETCH(int, selectedAfter);
    QFETCH(QString, current);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, results);

    Tools t;
    ToolsWindow& w = t.window;
    t.showActive();
    setLines(*ticketList(w), tickets);
    ticketList(w)->setListIndex(selected);
    for (int i = 0; i < 6; ++i)
        winningBoxes(w)[static_cast<std::size_t>(i)]->setText(winning[i]);
    for (const QChar click : clicks) {
        if (click == QLatin1Char('p')) // the user selects the entry before the current one
            ticketList(w)->setListIndex(ticketList(w)->listIndex() - 1);
        else
            QTest::mouseClick(click == QLatin1Char('m') ? manualCheckButton(w) : autoCheckButton(w), Qt::LeftButton);
    }

    QCOMPARE(ticketList(w)->listIndex(), selectedAfter);
    QCOMPARE(currentNumber(w)->text(), current);
    QStringList hiddenTexts;
    for (QLineEdit* box : hiddenBoxes(w))
        hiddenTexts << box->text();
    QCOMPARE(hiddenTexts, hidden);
    QCOMPARE(linesOf(*resultList(w)), results);
    QCOMPARE(linesOf(*ticketList(w)), tickets);
    QVERIFY(t.messages.shown.empty());
    if (selectedAfter >= 0) {
        // The ticket under check is shown in the list.
        const QRect item = ticketList(w)->visualRect(ticketList(w)->lines().index(selectedAfter));
        QVERIFY(ticketList(w)->viewport()->rect().contains(item));
    }
}

void TestToolsWindow::manualCheckAfterClickedEntry()
{
    Tools t;
    ToolsWindow& w = t.window;
    t.showActive();
    setLines(*ticketList(w),
             {"1 2 3 40 41 42", "1 2 3 4 41 42", "1 2 3 4 5 42", "7 8 9 10 11 12", "13 14 15 16 17 18"});
    const QRect second = ticketList(w)->visualRect(ticketList(w)->lines().index(1));
    QTest::mouseClick(ticketList(w)->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(ticketList(w)->listIndex(), 1);
    QTest::mouseClick(manualCheckButton(w), Qt::LeftButton);
    QCOMPARE(ticketList(w)->listIndex(), 2);
    QCOMPARE(currentNumber(w)->text(), QStringLiteral("1 2 3 4 5 42"));
    QCOMPARE(linesOf(*resultList(w)), QStringList{"1 2 3 4 5 42   5 numbers right"});
}

void TestToolsWindow::listKeys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("selected");
    QTest::newRow("down from nothing") << -1 << int(Qt::Key_Down) << 0;
    QTest::newRow("up from nothing") << -1 << int(Qt::Key_Up) << 0;
    QTest::newRow("home from nothing") << -1 << int(Qt::Key_Home) << 0;
    QTest::newRow("down") << 3 << int(Qt::Key_Down) << 4;
    QTest::newRow("up") << 3 << int(Qt::Key_Up) << 2;
    QTest::newRow("up at the top stays") << 0 << int(Qt::Key_Up) << 0;
    QTest::newRow("down at the bottom stays") << 49 << int(Qt::Key_Down) << 49;
    QTest::newRow("home") << 30 << int(Qt::Key_Home) << 0;
    QTest::newRow("end") << 3 << int(Qt::Key_End) << 49;
    QTest::newRow("page down") << 0 << int(Qt::Key_PageDown) << -2; // a page further, whatever its size
    QTest::newRow("page up from the end") << 49 << int(Qt::Key_PageUp) << -3;
}

void TestToolsWindow::listKeys()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, selected);
    Tools t;
    ToolsWindow& w = t.window;
    t.showActive();
    QStringList lines;
    for (int i = 0; i < 50; ++i)
        lines << QStringLiteral("%1 2 3 4 5 6").arg(i + 7);
    setLines(*ticketList(w), lines);
    // Selected first, then entered by Tab, as a user comes to it: Qt makes a line
    // current on the way in.
    ticketList(w)->setListIndex(start);
    ticketList(w)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ticketList(w), Qt::Key(key));

    const int row = ticketList(w)->listIndex();
    const int page
        = ticketList(w)->viewport()->height() / ticketList(w)->visualRect(ticketList(w)->lines().index(0)).height();
    if (selected == -2)
        QVERIFY2(row >= page - 1 && row <= page + 1, qPrintable(QString::number(row)));
    else if (selected == -3)
        QVERIFY2(row >= 48 - page && row <= 50 - page, qPrintable(QString::number(row)));
    else
        QCOMPARE(row, selected);
    // The selected line is in view.
    const QRect item = ticketList(w)->visualRect(ticketList(w)->lines().index(row));
    QVERIFY(ticketList(w)->viewport()->rect().contains(item));
    QCOMPARE(ticketList(w)->indexAt(item.center()).row(), row);
}

// The scroll bar reaches exactly as far as the widest line: a line as long as
// another in characters but wider gets its room, and a removed line gives it back.
void TestToolsWindow::listWidthFollowsItsLines()
{
    Tools t;
    ToolsWindow& w = t.window;
    t.showActive();
    ListBox* list = ticketList(w);
    QScrollBar* bar = list->horizontalScrollBar();
    const QString narrow(30, QLatin1Char('i'));
    const QString wide(30, QLatin1Char('W'));
    setLines(*list, {narrow, wide, QStringLiteral("1 2 3 4 5 6")});
    const int needed = list->fontMetrics().horizontalAdvance(wide);
    QTRY_VERIFY(bar->maximum() >= needed - list->viewport()->width());
    QVERIFY(list->visualRect(list->lines().index(1)).width() >= needed);

    list->setListIndex(1);
    QTest::mouseClick(removeButton(w), Qt::LeftButton); // Remove
    QCOMPARE(linesOf(*list), (QStringList{narrow, QStringLiteral("1 2 3 4 5 6")}));
    QTRY_COMPARE(bar->maximum(), 0);
    QVERIFY(list->fontMetrics().horizontalAdvance(narrow) < list->viewport()->width());

    // More than a block of lines added at once, as Auto Check adds its results, are
    // measured as the same lines added one by one, and give their room back as those
    // do; the widest is in the second block.
    const std::size_t widest = LineListModel::kBlockLines + 57;
    Lines many;
    for (std::size_t i = 0; i < LineListModel::kBlockLines + 100; ++i)
        many.append(toCore(i == widest ? wide + QStringLiteral("W") : i % 2 ? narrow : wide));
    const auto oneByOne = [&](std::initializer_list<std::size_t> without) {
        list->lines().clear();
        for (std::size_t i = 0; i < many.size(); ++i)
            if (std::find(without.begin(), without.end(), i) == without.end())
                list->lines().append(many.line(i));
        // The scroll bars are set at once where a line makes one appear, and for the
        // lines after it when the list's layout runs, at the next turn of events.
        QTest::qWait(20);
    };
    oneByOne({});
    QTRY_VERIFY(bar->maximum() > 0);
    const int all = bar->maximum();
    oneByOne({widest, 1, 0});
    QTRY_VERIFY(bar->maximum() > 0 && bar->maximum() < all);
    const int withoutThree = bar->maximum();
    list->lines().clear();
    QTRY_COMPARE(bar->maximum(), 0);
    list->lines().append(many);
    QTRY_COMPARE(bar->maximum(), all);
    for (const std::size_t row : {widest, std::size_t{1}, std::size_t{0}})
        list->lines().removeAt(static_cast<std::ptrdiff_t>(row));
    QTRY_COMPARE(bar->maximum(), withoutThree);
    QCOMPARE(list->lines().size(), many.size() - 3);
    QCOMPARE(list->lines().line(56), many.line(58));
    QCOMPARE(list->lines().line(widest - 2), many.line(widest + 1));
}

namespace {

// A list too narrow for any of its lines, laid out as if shown.
void narrowList(ListBox& list)
{
    list.setAttribute(Qt::WA_DontShowOnScreen);
    list.resize(40, 100);
    list.show();
}

// How wide a list's rows are laid out: as wide as its widest line.
int laidOutWidth(const QStringList& lines, const QFont& font)
{
    ListBox list;
    narrowList(list);
    list.setFont(font);
    for (const QString& line : lines)
        list.lines().append(toCore(line));
    return list.visualRect(list.lines().index(0)).width();
}

int widestAlone(const QStringList& lines, const QFont& font)
{
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, laidOutWidth({line}, font));
    return widest;
}

} // namespace

void TestToolsWindow::listWidthAsAFreshList_data()
{
    // Lines whose last 16 bytes, which a list sums once for lines that end alike,
    // are alike in part: each pair is as wide together as its wider line alone.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("the last byte apart") << "10 20 30 40 41 4."
                                         << "10 20 30 40 41 42";
    QTest::newRow("the 8th byte from the end apart") << "11 12 13 14 15 .6 17 18"
                                                     << "11 12 13 14 15 16 17 18";
    QTest::newRow("the 9th byte from the end apart") << "11 12 13 14 15W16 17 18"
                                                     << "11 12 13 14 15 16 17 18";
    QTest::newRow("the 16th byte from the end apart") << "11 12 1. 14 15 16 17 18"
                                                      << "11 12 13 14 15 16 17 18";
    QTest::newRow("the 17th byte from the end apart") << "11 12 .3 14 15 16 17 18"
                                                      << "11 12 13 14 15 16 17 18";
    QTest::newRow("16 bytes, the last apart") << "10 20 30 40 41 4"
                                              << "10 20 30 40 41 W";
    QTest::newRow("the same end, the front apart") << "1 2 3 4 5 6   3 numbers right"
                                                   << "41 42 43 44 45 46   3 numbers right";
    QTest::newRow("the end's first half alike") << "1 2 3 4 5 6   3 numbers right"
                                                << "1 2 3 4 5 6   3 numbeWWWWWWWW";
}

void TestToolsWindow::listWidthAsAFreshList()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    const QFont font = QApplication::font();
    QVERIFY(laidOutWidth({first}, font) != laidOutWidth({second}, font)); // else the order could not show
    const int wider = widestAlone({first, second}, font);
    QCOMPARE(laidOutWidth({first, second}, font), wider);
    QCOMPARE(laidOutWidth({second, first}, font), wider);
}

void TestToolsWindow::listWidthAfterAFontChange_data()
{
    QTest::addColumn<QFont>("font");
    QFont larger = QApplication::font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    QFont smaller = QApplication::font();
    smaller.setPointSizeF(smaller.pointSizeF() / 2);
    QTest::newRow("twice as large") << larger;
    QTest::newRow("half as large") << smaller;
    QTest::newRow("another family") << QFont(QStringLiteral("DejaVu Serif"), QApplication::font().pointSize());
}

// A list whose font changes, with lines on it that end alike as a results list's
// do, is as wide as a list made in the new font.
void TestToolsWindow::listWidthAfterAFontChange()
{
    QFETCH(QFont, font);
    const QStringList lines{QStringLiteral("1 2 3 4 5 6   3 numbers right"),
                            QStringLiteral("10 20 30 40 41 42   3 numbers right"),
                            QStringLiteral("7 8 9 10 11 12   3 numbers right")};
    ListBox list;
    narrowList(list);
    for (const QString& line : lines)
        list.lines().append(toCore(line));
    const int before = list.visualRect(list.lines().index(0)).width();
    list.setFont(font);
    const int fresh = laidOutWidth(lines, font);
    QVERIFY(fresh != before); // else a width left from the old font could pass
    QCOMPARE(list.visualRect(list.lines().index(0)).width(), fresh);
}

// Counts the paints of each widget it watches.
class PaintCount final : public QObject {
public:
    explicit PaintCount(std::initializer_list<QWidget*> widgets)
    {
        for (QWidget* widget : widgets) {
            counts_[widget] = 0;
            widget->installEventFilter(this);
        }
    }
    [[nodiscard]] int of(QWidget* widget) const { return counts_.value(widget); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++counts_[static_cast<QWidget*>(watched)];
        return QObject::eventFilter(watched, event);
    }

private:
    QHash<QWidget*, int> counts_;
};

void TestToolsWindow::scrollBarsComeWithTheResults()
{
    // Results that bring both scroll bars: the bars are there as the click returns,
    // and the one repaint after it paints each once (a layout Qt queued after the
    // repaint painted both bars again).
    Tools t;
    ToolsWindow& w = t.window;
    t.showActive();
    QStringList tickets;
    for (int i = 0; i < 200; ++i)
        tickets << QStringLiteral("1 2 3 %1 %2 %3").arg(20 + i % 9).arg(30 + i % 7).arg(40 + i % 9);
    setLines(*ticketList(w), tickets);
    QTest::qWait(50);
    QScrollBar* across = resultList(w)->horizontalScrollBar();
    QScrollBar* down = resultList(w)->verticalScrollBar();
    QVERIFY(!across->isVisible() && !down->isVisible());
    const PaintCount paints{across, down};

    QTest::mouseClick(autoCheckButton(w), Qt::LeftButton);
    QCOMPARE(resultList(w)->lines().size(), std::size_t{200});
    QVERIFY(across->isVisible());
    QVERIFY(down->isVisible());
    QTRY_VERIFY(paints.of(across) > 0 && paints.of(down) > 0);
    QTest::qWait(100); // what Qt queued has run
    QCOMPARE(paints.of(across), 1);
    QCOMPARE(paints.of(down), 1);
}

// A list longer than one block of lines: checks walk on across blocks, and lines
// removed at a block's edges, or a block's every line, leave the rest in order.
void TestToolsWindow::longListsAcrossBlocks()
{
    Tools t;
    ToolsWindow& w = t.window;
    const int block = static_cast<int>(LineListModel::kBlockLines);
    QStringList expected;
    for (int i = 0; i < 2 * block + 100; ++i)
        expected << QStringLiteral("%1 %2 3 %3 5 6").arg(i % 7 + 1).arg(i % 5 + 1).arg(i % 11 + 1);
    setLines(*ticketList(w), expected);
    QCOMPARE(ticketList(w)->lines().blockCount(), std::size_t{3});

    // Auto Check from just before the first block's end, over both boundaries.
    ticketList(w)->setListIndex(block - 3);
    QTest::mouseClick(autoCheckButton(w), Qt::LeftButton);
    QStringList results;
    for (int i = block - 2; i < expected.size(); ++i) {
        const int count = CountMatches(ParseTicketLine(toCore(expected[i])), {"1", "2", "3", "4", "5", "6"});
        if (count >= kReportThreshold)
            results << expected[i] + QStringLiteral("   %1 numbers right").arg(count);
    }
    QCOMPARE(linesOf(*resultList(w)), results);
    QCOMPARE(ticketList(w)->listIndex(), expected.size() - 1);
    QCOMPARE(currentNumber(w)->text(), expected.last());

    // Removals at the edges of blocks, and of all the lines of the last one.
    for (int row : {block, block - 1, 0, 2 * block - 3, -1}) {
        if (row < 0)
            row = int(expected.size()) - 1; // the last line
        ticketList(w)->setListIndex(row);
        QTest::mouseClick(removeButton(w), Qt::LeftButton);
        expected.removeAt(row);
    }
    QCOMPARE(linesOf(*ticketList(w)), expected);
    while (expected.size() > 2 * block - 3) {
        ticketList(w)->setListIndex(int(expected.size()) - 1);
        QTest::mouseClick(removeButton(w), Qt::LeftButton);
        expected.removeLast();
    }
    QCOMPARE(linesOf(*ticketList(w)), expected);
    QCOMPARE(ticketList(w)->lines().blockCount(), std::size_t{2});
    QTest::mouseClick(addButton(w), Qt::LeftButton); // Add goes on after the last line
    expected << QStringLiteral("2 3 4 6 1 5");
    QCOMPARE(linesOf(*ticketList(w)), expected);
}

void TestToolsWindow::add_data()
{
    QTest::addColumn<QStringList>("boxes"); // left to right on screen
    QTest::addColumn<QString>("line");
    QTest::newRow("initial texts") << QStringList{"2", "3", "4", "6", "1", "5"} << "2 3 4 6 1 5";
    QTest::newRow("two digits") << QStringList{"7", "12", "23", "34", "41", "49"} << "7 12 23 34 41 49";
    QTest::newRow("third empty") << QStringList{"2", "3", "", "6", "1", "5"} << "2 3  6 1 5";
    QTest::newRow("first empty") << QStringList{"", "3", "4", "6", "1", "5"} << " 3 4 6 1 5";
    QTest::newRow("last empty") << QStringList{"2", "3", "4", "6", "1", ""} << "2 3 4 6 1 ";
    QTest::newRow("all empty") << QStringList{"", "", "", "", "", ""} << "     ";
    QTest::newRow("point kept") << QStringList{"5.", "05", ".", "6", "1", "5"} << "5. 05 . 6 1 5";
}

void TestToolsWindow::add()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, line);
    Tools t;
    ToolsWindow& w = t.window;
    setLines(*ticketList(w), {"9 9 9 9 9 9"});
    ticketList(w)->setListIndex(0);
    const std::vector<QLineEdit*> onScreen = leftToRight(entryBoxes(w));
    for (int i = 0; i < 6; ++i)
        onScreen[static_cast<std::size_t>(i)]->setText(boxes[i]);

    QTest::mouseClick(addButton(w), Qt::LeftButton);
    QTest::mouseClick(addButton(w), Qt::LeftButton);
    QCOMPARE(linesOf(*ticketList(w)), (QStringList{"9 9 9 9 9 9", line, line}));
    QCOMPARE(ticketList(w)->listIndex(), 0);
    QCOMPARE(leftToRight(entryBoxes(w), &QLineEdit::text), boxes);
    QVERIFY(linesOf(*resultList(w)).isEmpty());
}

void TestToolsWindow::remove_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("after");
    const QStringList five = {"a 1", "b 2", "c 3", "d 4", "e 5"};
    QTest::newRow("third of five") << five << 2 << QStringList{"a 1", "b 2", "d 4", "e 5"};
    QTest::newRow("first of five") << five << 0 << QStringList{"b 2", "c 3", "d 4", "e 5"};
    QTest::newRow("last of five") << five << 4 << QStringList{"a 1", "b 2", "c 3", "d 4"};
    QTest::newRow("nothing selected") << five << -1 << five;
    QTest::newRow("the only line") << QStringList{"1 2 3 4 5 6"} << 0 << QStringList{};
    QTest::newRow("empty list") << QStringList{} << -1 << QStringList{};
}

void TestToolsWindow::remove()
{
    QFETCH(QStringList, lines);
    QFETCH(int, selected);
    QFETCH(QStringList, after);
    Tools t;
    ToolsWindow& w = t.window;
    setLines(*ticketList(w), lines);
    setLines(*resultList(w), {"result"});
    ticketList(w)->setListIndex(selected);
    QTest::mouseClick(removeButton(w), Qt::LeftButton);
    QCOMPARE(linesOf(*ticketList(w)), after);
    QCOMPARE(ticketList(w)->listIndex(), -1);
    QCOMPARE(linesOf(*resultList(w)), QStringList{"result"});
    QVERIFY(t.messages.shown.empty());
    // The next check starts from the top again.
    if (!after.isEmpty()) {
        QTest::mouseClick(manualCheckButton(w), Qt::LeftButton);
        QCOMPARE(currentNumber(w)->text(), after.first());
    }
}

void TestToolsWindow::clearList_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("yes");
    QTest::newRow("no keeps the list") << QStringList{"1 2 3 4 5 6", "7 8 9 10 11 12"} << false;
    QTest::newRow("yes empties the list") << QStringList{"1 2 3 4 5 6", "7 8 9 10 11 12"} << true;
    QTest::newRow("an empty list still asks") << QStringList{} << true;
}

void TestToolsWindow::clearList()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, yes);
    Tools t;
    ToolsWindow& w = t.window;
    setLines(*ticketList(w), lines);
    if (!lines.isEmpty())
        ticketList(w)->setListIndex(1);
    setLines(*resultList(w), {"1 2 3 4 5 6   6 numbers right"});
    t.messages.answers.push_back(yes);

    QTest::mouseClick(clearListButton(w), Qt::LeftButton);
    QCOMPARE(t.messages.shown.size(), std::size_t{1});
    QCOMPARE(t.messages.shown[0].kind, QStringLiteral("ask"));
    QCOMPARE(t.messages.shown[0].title, QStringLiteral("Kivra Tools"));
    QCOMPARE(t.messages.shown[0].text,
             QStringLiteral("Are you sure you want clear the list box?\rThis  can not be reversed"));
    QCOMPARE(linesOf(*ticketList(w)), yes ? QStringList{} : lines);
    QCOMPARE(ticketList(w)->listIndex(), yes || lines.isEmpty() ? -1 : 1);
    QCOMPARE(linesOf(*resultList(w)), QStringList{"1 2 3 4 5 6   6 numbers right"});
}

void TestToolsWindow::clearResults()
{
    Tools t;
    ToolsWindow& w = t.window;
    setLines(*ticketList(w), {"1 2 3 4 5 6", "7 8 9 10 11 12"});
    ticketList(w)->setListIndex(1);
    setLines(*resultList(w), {"x   3 numbers right", "y   4 numbers right"});
    QTest::mouseClick(clearResultsButton(w), Qt::LeftButton);
    QVERIFY(linesOf(*resultList(w)).isEmpty());
    QCOMPARE(linesOf(*ticketList(w)), (QStringList{"1 2 3 4 5 6", "7 8 9 10 11 12"}));
    QCOMPARE(ticketList(w)->listIndex(), 1);
    QVERIFY(t.messages.shown.empty());
}

void TestToolsWindow::keyFilter_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("refused");

    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("digit into empty") << "" << int(Qt::Key_1) << none << "1" << false;
    QTest::newRow("second digit") << "1" << int(Qt::Key_2) << none << "12" << false;
    QTest::newRow("50 brings no range message here") << "5" << int(Qt::Key_0) << none << "50" << false;
    QTest::newRow("point after digit") << "5" << int(Qt::Key_Period) << none << "5." << false;
    QTest::newRow("point into empty") << "" << int(Qt::Key_Period) << none << "." << false;
    QTest::newRow("second point") << "." << int(Qt::Key_Period) << none << ".." << false;
    QTest::newRow("backspace") << "12" << int(Qt::Key_Backspace) << none << "1" << false;
    QTest::newRow("delete at start") << "12" << int(Qt::Key_Delete) << none << "2" << false;
    QTest::newRow("third digit kept out silently") << "12" << int(Qt::Key_3) << none << "12" << false;
    QTest::newRow("letter") << "1" << int(Qt::Key_A) << none << "1" << true;
    QTest::newRow("capital letter") << "1" << int(Qt::Key_A) << int(Qt::ShiftModifier) << "1" << true;
    QTest::newRow("space") << "1" << int(Qt::Key_Space) << none << "1" << true;
    QTest::newRow("minus") << "1" << int(Qt::Key_Minus) << none << "1" << true;
    QTest::newRow("comma") << "1" << int(Qt::Key_Comma) << none << "1" << true;
    QTest::newRow("plus") << "1" << int(Qt::Key_Plus) << none << "1" << true;
    QTest::newRow("enter") << "1" << int(Qt::Key_Return) << none << "1" << true;
    QTest::newRow("keypad enter") << "1" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "1" << true;
    QTest::newRow("escape") << "1" << int(Qt::Key_Escape) << none << "1" << true;
    QTest::newRow("letter into full box") << "12" << int(Qt::Key_B) << none << "12" << true;
    QTest::newRow("ctrl+c") << "12" << int(Qt::Key_C) << ctrl << "12" << true;
    QTest::newRow("ctrl+v pastes nothing") << "1" << int(Qt::Key_V) << ctrl << "1" << true;
    QTest::newRow("ctrl+x cuts nothing") << "12" << int(Qt::Key_X) << ctrl << "12" << true;
    QTest::newRow("ctrl+z undoes nothing") << "12" << int(Qt::Key_Z) << ctrl << "12" << true;
    QTest::newRow("ctrl+a") << "12" << int(Qt::Key_A) << ctrl << "12" << true;
    QTest::newRow("left arrow passes") << "12" << int(Qt::Key_Left) << none << "12" << false;
    QTest::newRow("home passes") << "12" << int(Qt::Key_Home) << none << "12" << false;
    QTest::newRow("shift alone passes") << "12" << int(Qt::Key_Shift) << none << "12" << false;
    QTest::newRow("f1 passes") << "12" << int(Qt::Key_F1) << none << "12" << false;
}

void TestToolsWindow::keyFilter()
{
    QFETCH(QString, before);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, after);
    QFETCH(bool, refused);

    Tools t;
    ToolsWindow& w = t.window;
    t.showActive();
    QApplication::clipboard()->setText(QStringLiteral("34"));
    QLineEdit* box = winningBoxes(w)[0];
    box->setFocus();
    box->setText(before); // caret at the end
    box->setModified(false);
    box->setSelection(0, 0);
    box->end(false);
    if (key == Qt::Key_Delete)
        box->home(false);
    // Ctrl+X and Ctrl+C act on a selection; give them one.
    if (modifiers == Qt::ControlModifier)
        box->selectAll();
    QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(box->text(), after);
    if (refused) {
        QCOMPARE(t.messages.shown.size(), std::size_t{1});
        QCOMPARE(t.messages.shown[0].kind, QStringLiteral("warn"));
        QCOMPARE(t.messages.shown[0].title, QStringLiteral("Kivra Tools"));
        QCOMPARE(t.messages.shown[0].text, QStringLiteral("error: no letters"));
    } else {
        QVERIFY(t.messages.shown.empty());
    }
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("34"));
}

void TestToolsWindow::keyFilterOnEveryNumberBox()
{
    Tools t;
    ToolsWindow& w = t.window;
    t.showActive();
    for (QLineEdit* box : numberBoxes(w)) {
        const QString before = box->text();
        QTest::keyClick(box, Qt::Key_Q);
        QTest::keyClick(box, Qt::Key_0);
        QCOMPARE(box->text(), before + QLatin1Char('0'));
    }
    QCOMPARE(t.messages.shown.size(), std::size_t{12});
    // The locked boxes take no typing at all, and bring no message.
    for (QLineEdit* box : {currentNumber(w), pickBox(w, 1)}) {
        QTest::keyClick(box, Qt::Key_5);
        QTest::keyClick(box, Qt::Key_Q);
        QVERIFY(box->text().isEmpty());
    }
    QCOMPARE(t.messages.shown.size(), std::size_t{12});
}

// Whatever way text comes in, a box holds only what counts, and counts as it shows:
// the faults were a ticket showing 7 that counted nothing, and pasted letters kept.
void TestToolsWindow::numberBoxRule_data()
{
    addRuleRows();
}

void TestToolsWindow::numberBoxRule()
{
    QFETCH(int, entry);
    QFETCH(int, row);
    Tools t;
    const QStringList others = checkRuleRow(t, Entry(entry), numberRuleRows()[static_cast<std::size_t>(row)]);
    QCOMPARE(others, QStringList{}); // the tools window has no range warnings
}

// What replaces part of a box has the room of what it replaces.
void TestToolsWindow::replacingText()
{
    QFETCH(int, row);
    Tools t;
    checkReplacingRow(t, replacingRows()[static_cast<std::size_t>(row)]);
}

// Only the start of a long text is read, never cut inside a character: a paste from a
// clipboard of any size answers at once, and what lies past the part read stays out.
void TestToolsWindow::longTextIsReadOnlyAsFarAsItCanMatter()
{
    Tools t;
    t.showActive();
    QLineEdit* box = winningBoxes(t.window)[0];
    const auto paste = [box](const QString& text) {
        box->clear();
        QVERIFY(enterText(box, text, Entry::ShiftInsert));
    };
    const QString lines(10'000'000, QLatin1Char('\n'));
    paste(QStringLiteral("4") + lines + QStringLiteral("9"));
    QCOMPARE(box->text(), QStringLiteral("4"));
    paste(QStringLiteral("4") + lines + QStringLiteral("x"));
    QCOMPARE(box->text(), QStringLiteral("4"));
    QVERIFY(t.messages.shown.empty());
    // The cut falls before a digit whose accent lies past it, not between the two.
    const QString padding(kMostTextRead - 2, QLatin1Char(' '));
    paste(QStringLiteral("4") + padding + QStringLiteral("9\u0301") + lines);
    QCOMPARE(box->text(), QStringLiteral("4"));
    paste(QStringLiteral("4") + padding + QStringLiteral("9") + lines);
    QCOMPARE(box->text(), QStringLiteral("49"));
    QVERIFY(t.messages.shown.empty());
    // Exactly one unit past the part read: that unit is not read (a letter there
    // refuses nothing), and one within it is.
    const QString upTo(kMostTextRead - 1, QLatin1Char(' '));
    paste(QStringLiteral("4") + upTo + QStringLiteral("x"));
    QCOMPARE(box->text(), QStringLiteral("4"));
    QVERIFY(t.messages.shown.empty());
    paste(QStringLiteral("4") + upTo.chopped(1) + QStringLiteral("x "));
    QCOMPARE(box->text(), QString());
    QCOMPARE(t.messages.texts(), QStringList{NumberKeyFilter::kRefusal});
}

// Qt's own paste slot goes round the filters, and cuts the text to the box's two
// characters first: the box itself still holds nothing but what counts.
void TestToolsWindow::pasteSlotLeavesOnlyWhatCounts()
{
    Tools t;
    t.showActive();
    QLineEdit* box = winningBoxes(t.window)[0];
    static const QRegularExpression holds(QStringLiteral("^[0-9.]{0,2}$"));
    for (const RuleRow& row : numberRuleRows()) {
        box->clear();
        QVERIFY(enterText(box, row.text, Entry::PasteSlot));
        QVERIFY2(holds.match(box->text()).hasMatch(), row.name.c_str());
        if (row.refused)
            QVERIFY2(box->text().isEmpty() || row.text.startsWith(box->text()), row.name.c_str());
    }
    box->setText(QStringLiteral("5"));
    QVERIFY(enterText(box, QStringLiteral("\uff17"), Entry::PasteSlot));
    QCOMPARE(box->text(), QStringLiteral("57"));
}

// The key filter refuses Ctrl+V, Ctrl+Z and Ctrl+A in a number box, so its menu
// keeps the commands but shows no shortcuts; other boxes keep Qt's menu.
void TestToolsWindow::numberBoxMenuShowsNoShortcuts()
{
    Tools t;
    ToolsWindow& w = t.window;
    t.showActive();
    const auto menuOf = [](QLineEdit* box) -> QMenu* {
        const QPoint at = box->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, box->mapToGlobal(at));
        QApplication::sendEvent(box, &event);
        return openMenu();
    };
    QMenu* menu = menuOf(winningBoxes(w)[0]);
    QVERIFY(menu);
    QStringList names;
    for (QAction* action : menu->actions()) {
        QVERIFY2(!action->text().contains(QLatin1Char('\t')), qPrintable(action->text()));
        if (!action->isSeparator())
            names << action->objectName();
    }
    menu->close();
    QCOMPARE(names, (QStringList{"edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste", "edit-delete",
                                 "select-all"}));

    QMenu* lockedMenu = menuOf(currentNumber(w));
    QVERIFY(lockedMenu);
    const QList<QAction*> actions = lockedMenu->actions();
    QVERIFY(std::any_of(actions.begin(), actions.end(),
                        [](const QAction* a) { return a->text().endsWith(QLatin1String("\tCtrl+C")); }));
    lockedMenu->close();
}

// How many runs a click makes, and each run's draw, are the core's (its suite has
// the cases); the window shows the last run's pick, sorted, and nothing else changes.
void TestToolsWindow::generateShowsTheLastPick()
{
    Tools t;
    ToolsWindow& w = t.window;
    t.random.push(0.5); // three runs
    for (int run = 1; run <= 3; ++run)
        t.random.pushDrawing({40 + run, 10 + run, run, 30 + run, 20 + run, 49 - run});

    QTest::mouseClick(generateButton(w), Qt::LeftButton);
    QCOMPARE(t.random.seedings, 3);
    QCOMPARE(t.random.left(), std::size_t{0});
    QStringList shown;
    for (int k = 1; k <= 6; ++k)
        shown << pickBox(w, k)->text();
    QCOMPARE(shown, (QStringList{"3", "13", "23", "33", "43", "46"}));
    QVERIFY(!idleTimer(w)->isActive());
    QVERIFY(linesOf(*ticketList(w)).isEmpty());
}

void TestToolsWindow::generatorAdd()
{
    Tools t;
    ToolsWindow& w = t.window;
    QTest::mouseClick(addPickButton(w), Qt::LeftButton);
    QCOMPARE(linesOf(*ticketList(w)), QStringList{"     "});

    t.random.pushDrawing({3, 9, 14, 27, 40, 48});
    drawButton(w)->click();
    QTest::mouseClick(addPickButton(w), Qt::LeftButton);
    QTest::mouseClick(addPickButton(w), Qt::LeftButton);
    QCOMPARE(linesOf(*ticketList(w)), (QStringList{"     ", "3 9 14 27 40 48", "3 9 14 27 40 48"}));
    QCOMPARE(pickBox(w, 1)->text(), QStringLiteral("3"));
    QCOMPARE(pickBox(w, 6)->text(), QStringLiteral("48"));
}

void TestToolsWindow::generateWithRealSource()
{
    StdRandomSource random;
    ScriptedMessages messages;
    RecordingOpener opener;
    ToolsWindow w({messages, random, opener});
    for (int click = 0; click < 300; ++click) {
        QTest::mouseClick(generateButton(w), Qt::LeftButton);
        int previous = 0;
        for (int k = 1; k <= 6; ++k) {
            const QString text = pickBox(w, k)->text();
            QVERIFY2(!text.startsWith(QLatin1Char('0')) && !text.isEmpty(), qPrintable(text));
            const int n = text.toInt();
            QVERIFY2(n > previous && n <= 49, qPrintable(QStringLiteral("click %1: %2").arg(click).arg(text)));
            previous = n;
        }
    }
}

void TestToolsWindow::link()
{
    Tools t;
    ToolsWindow& w = t.window;
    t.showActive();
    QTest::mouseClick(siteLink(w), Qt::LeftButton);
    QCOMPARE(t.opener.opened.size(), std::size_t{1});
    QCOMPARE(t.opener.opened[0], QUrl(QStringLiteral("https://" EXPECTED_HOST)));
    QCOMPARE(t.opener.opened[0].toString(), QStringLiteral("https://" EXPECTED_HOST));
    QVERIFY(t.messages.shown.empty());
    // A press that is released elsewhere is no click.
    QTest::mousePress(siteLink(w), Qt::LeftButton);
    QTest::mouseRelease(siteLink(w), Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(t.opener.opened.size(), std::size_t{1});
}

// The link's blue on a light background; on a dark one, where neither blue nor the
// palette's link colour reads at 4.5:1, the first shade of the link colour toward
// white (in twentieths) that does as painted, in 8 bits a channel, also when the
// theme changes while the window is open.
void TestToolsWindow::linkReadsOnEveryPalette()
{
    const QPalette original = QApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    const QColor themeLink(42, 130, 218);
    dark.setColor(QPalette::Link, themeLink);
    const auto towardWhite = [&themeLink](int twentieths) {
        const auto mix = [twentieths](int from) { return qRound(from + (255 - from) * twentieths / 20.0); };
        return QColor(mix(themeLink.red()), mix(themeLink.green()), mix(themeLink.blue()));
    };
    const QColor darkBackground(53, 53, 53);
    QVERIFY(LinkLabel::contrast(themeLink, darkBackground) < LinkLabel::kReads);
    int reads = 1;
    while (LinkLabel::contrast(towardWhite(reads), darkBackground) < LinkLabel::kReads)
        ++reads;
    QCOMPARE(reads, 6); // 5 reads at 4.494:1
    const auto linkColour = [](const ToolsWindow& w) { return siteLink(w)->palette().color(QPalette::WindowText); };
    const auto background = [](const ToolsWindow& w) { return w.palette().color(w.backgroundRole()); };
    {
        Tools t;
        QCOMPARE(linkColour(t.window), QColor(0, 0, 255));
        QVERIFY(LinkLabel::contrast(linkColour(t.window), background(t.window)) >= LinkLabel::kReads);
        QApplication::setPalette(dark);
        QTRY_COMPARE(linkColour(t.window), towardWhite(reads));
        QApplication::setPalette(original);
        QTRY_COMPARE(linkColour(t.window), QColor(0, 0, 255));
    }
    QApplication::setPalette(dark);
    {
        Tools t;
        QVERIFY(LinkLabel::contrast(QColor(0, 0, 255), background(t.window)) < LinkLabel::kReads);
        QCOMPARE(linkColour(t.window), towardWhite(reads));
        QVERIFY(LinkLabel::contrast(linkColour(t.window), background(t.window)) >= LinkLabel::kReads);
        QVERIFY(siteLink(t.window)->font().underline());
        QCOMPARE(siteLink(t.window)->cursor().shape(), Qt::UpArrowCursor);
    }
    QApplication::setPalette(original);
    QCOMPARE(LinkLabel::contrast(Qt::black, Qt::white), 21.0);
    QCOMPARE(LinkLabel::contrast(QColor(0, 0, 255), QColor(0, 0, 255)), 1.0);
    // WCAG's own examples: blue on white, and the grey that just misses 4.5:1.
    QVERIFY(qAbs(LinkLabel::contrast(QColor(0, 0, 255), Qt::white) - 8.592471358) < 1e-6);
    QVERIFY(qAbs(LinkLabel::contrast(QColor(0x77, 0x77, 0x77), Qt::white) - 4.478089454) < 1e-6);
}

void TestToolsWindow::closeAsksNothing()
{
    Tools t;
    ToolsWindow& w = t.window;
    t.showActive();
    setLines(*ticketList(w), {"1 2 3 4 5 6"});
    QVERIFY(w.close());
    QVERIFY(!w.isVisible());
    QVERIFY(t.messages.shown.empty());
}

KIVRA_WIDGET_TEST_MAIN(TestToolsWindow)

#include "tst_toolswindow.moc"
