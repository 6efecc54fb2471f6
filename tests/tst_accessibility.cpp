// SPDX-License-Identifier: MIT
// Both windows through a screen reader's eyes, and with the keyboard alone.
#include "widgets/linklabel.h"
#include "windows/checkerwindow.h"
#include "windows/toolswindow.h"
#include "widgets/numberkeyfilter.h"
#include "windowtesting.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QtTest/QTest>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

using namespace kivra;

namespace {

// Every object the accessible tree of the window reaches.
void collect(QAccessibleInterface* node, std::set<QObject*>& reached, int depth = 0)
{
    if (!node || depth > 20)
        return;
    if (node->object())
        reached.insert(node->object());
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), reached, depth + 1);
}

QString accessibleName(QObject* object)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(object);
    return node ? node->text(QAccessible::Name) : QString();
}

// The focus cycle of a window, with the name a screen reader speaks for each stop.
template <class W>
void everyStopIsNamedAndReachable(W& window)
{
    std::set<QObject*> reached;
    collect(QAccessible::queryAccessibleInterface(&window), reached);
    for (QWidget* stop : window.controls().tabCycle()) {
        QVERIFY2(reached.count(stop), qPrintable(stop->objectName()));
        QVERIFY2(!accessibleName(stop).isEmpty(), qPrintable(stop->objectName()));
    }
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void everyStopIsNamed();
    void windowsAreFramesWithTheirTitles();
    void listsAndCurrentTicketAreReadable();
    void hiddenControlsAreNoStops();
    void listsTellTheirSizeAndLinesTheirPlace();
    void currentLineIsFocusedOnlyWithItsList();
    void linkIsALink();
    void linkByKeyboard();
    void movingThroughAListIsTold_data();
    void movingThroughAListIsTold();
    void newResultsAreTold();
    void tabThroughBoxesTellsTheFocusAlone();
    void readOnlyBoxTellsItsFirstFocusAlone();
    void lineObjectsGoWithTheirLines();
    void commandsTellTheirOutcome();
    void refusedEditIsTold_data();
    void refusedEditIsTold();
    void textQueriesAnswerAtOnce_data();
    void textQueriesAnswerAtOnce();
    void wordsAsScreenReadersAsk_data();
    void wordsAsScreenReadersAsk();
    void menuByKeyboard_data();
    void menuByKeyboard();
    void everyButton_data();
    void everyButton();
    void cleanup();
};

namespace {

// The lines a list box offers a screen reader to walk: its one child's children.
QAccessibleInterface* linesOf(QWidget* list)
{
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(list);
    return box && box->childCount() == 1 ? box->child(0) : nullptr;
}

// Events as the update handler saw them: on which object, of what type, for which child.
struct Seen {
    QObject* object;
    QAccessible::Event type;
    int child;
};

// "List2 created 3", for messages that say what was sent.
QStringList described(const std::vector<Seen>& events)
{
    QStringList lines;
    for (const Seen& s : events) {
        QString type = QString::number(int(s.type), 16);
        switch (s.type) {
        case QAccessible::ObjectCreated: type = QStringLiteral("created"); break;
        case QAccessible::ObjectDestroyed: type = QStringLiteral("destroyed"); break;
        case QAccessible::Focus: type = QStringLiteral("focus"); break;
        case QAccessible::SelectionAdd: type = QStringLiteral("selected"); break;
        case QAccessible::SelectionRemove: type = QStringLiteral("unselected"); break;
        default: break;
        }
        lines << QStringLiteral("%1 %2 %3").arg(s.object->objectName(), type).arg(s.child);
    }
    return lines;
}
std::vector<Seen> seen;

// An event on a line names the line's object: it is told here as its list and row.
void record(QAccessibleEvent* event)
{
    QAccessibleInterface* line = event->object() ? nullptr : event->accessibleInterface();
    if (QAccessibleInterface* list = line ? line->parent() : nullptr)
        seen.push_back({list->object(), event->type(), list->indexOfChild(line)});
    else
        seen.push_back({event->object(), event->type(), event->child()});
}

// Without a live bridge the events cannot be seen: offscreen the rest of the test stands
// and this part is skipped; on the bus run, where the bridge must come up, it fails.
#define REQUIRE_RECORDING(recording)                                                                                   \
    do {                                                                                                               \
        if (!(recording)) {                                                                                            \
            QVERIFY2(!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"),                                   \
                     "the accessibility bridge never came up on the session bus");                                     \
            QSKIP("no accessibility bridge here: the run on a session bus shows the events");                          \
        }                                                                                                              \
    } while (false)

// Events need a live bridge: Qt sends none while no screen reader could hear them.
bool startRecording()
{
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")
        || !QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000))
        return false;
    seen.clear();
    QAccessible::installUpdateHandler(record);
    return true;
}

std::vector<Seen> seenOn(QObject* object)
{
    std::vector<Seen> on;
    std::copy_if(seen.begin(), seen.end(), std::back_inserter(on),
                 [object](const Seen& s) { return s.object == object; });
    return on;
}

// Either window, shown and active, the tools window's services scripted for a run of
// all its commands: Clear List's question answered, and Generate making one pick.
struct EitherWindow {
    Harness<ToolsWindow> tools;
    Harness<CheckerWindow> checker;
    bool isTools;
    TicketWindow& window;

    EitherWindow(const QString& which, bool clearListYes)
        : isTools(which == QLatin1String("tools"))
        , window(isTools ? static_cast<TicketWindow&>(tools.window) : checker.window)
    {
        isTools ? tools.showActive() : checker.showActive();
        tools.messages.answers.push_back(clearListYes);
        tools.random.push(0.0); // Generate: one run
        tools.random.pushDrawing({1, 2, 3, 4, 5, 6});
    }
    ScriptedMessages& messages() { return isTools ? tools.messages : checker.messages; }
};

} // namespace

void TestAccessibility::cleanup()
{
    QAccessible::installUpdateHandler(nullptr);
    seen.clear();
}

void TestAccessibility::names_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    for (const char* window : {"tools", "checker"}) {
        const QString w = QString::fromLatin1(window);
        QTest::addRow("%s first winning box", window) << w << "Text14"
                                                      << "This weeks numbers, 1 of 6";
        QTest::addRow("%s last winning box", window) << w << "Text19"
                                                     << "This weeks numbers, 6 of 6";
        QTest::addRow("%s leftmost entry box", window) << w << "Text13"
                                                       << "Your numbers, 1 of 6";
        QTest::addRow("%s rightmost entry box", window) << w << "Text8"
                                                        << "Your numbers, 6 of 6";
        QTest::addRow("%s current ticket", window) << w << "Text1"
                                                   << "Current Number";
        QTest::addRow("%s ticket list", window) << w << "List1"
                                                << "Your numbers";
        // The results are the winning tickets, whatever the frame around them says.
        QTest::addRow("%s results", window) << w << "List2"
                                            << "Winning tickets";
        QTest::addRow("%s manual check", window) << w << "Command1"
                                                 << "Manual Check";
        // Frames by their own captions, not by the frame around them.
        QTest::addRow("%s results frame", window) << w << "Frame2"
                                                  << "Winning Numbers";
        QTest::addRow("%s hidden box", window) << w << "Text2"
                                               << "Ticket under check, 1 of 6";
    }
    QTest::newRow("tools ticket frame") << "tools"
                                        << "Frame3"
                                        << "Your numbers";
    QTest::newRow("tools checker frame") << "tools"
                                         << "Frame1"
                                         << "Number Checker";
    QTest::newRow("tools generator frame") << "tools"
                                           << "Frame4"
                                           << "Number Generator";
    QTest::newRow("checker ticket frame") << "checker"
                                          << "Frame1"
                                          << "Your numbers";
    QTest::newRow("tools logo") << "tools"
                                << "Image1"
                                << "The lottery's logo";
    QTest::newRow("tools draw picture") << "tools"
                                        << "Image3"
                                        << "A lottery draw: the drum and six drawn balls";
    QTest::newRow("tools link") << "tools"
                                << "Label6" << EXPECTED_HOST;
    QTest::newRow("tools pick, first") << "tools"
                                       << "Num(1)"
                                       << "Number Generator, 1 of 6";
    QTest::newRow("tools generator add") << "tools"
                                         << "Command8"
                                         << "Number Generator, Add";
    QTest::newRow("tools ticket add") << "tools"
                                      << "Command2"
                                      << "Add";
}

void TestAccessibility::names()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    Harness<ToolsWindow> tools;
    Harness<CheckerWindow> checker;
    QWidget& w = window == QLatin1String("tools") ? static_cast<QWidget&>(tools.window) : checker.window;
    w.show();
    QCOMPARE(accessibleName(w.findChild<QWidget*>(control)), name);
}

void TestAccessibility::everyStopIsNamed()
{
    Harness<ToolsWindow> tools;
    tools.window.show();
    everyStopIsNamedAndReachable(tools.window);
    Harness<CheckerWindow> checker;
    checker.window.show();
    everyStopIsNamedAndReachable(checker.window);
}

// Each window is a frame named by its title, which a screen reader's title command reads.
void TestAccessibility::windowsAreFramesWithTheirTitles()
{
    Harness<ToolsWindow> tools;
    Harness<CheckerWindow> checker;
    for (QWidget* window : {static_cast<QWidget*>(&tools.window), static_cast<QWidget*>(&checker.window)}) {
        window->show();
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window);
        QVERIFY(frame);
        QCOMPARE(frame->role(), QAccessible::Window);
        QCOMPARE(frame->text(QAccessible::Name), window->windowTitle());
    }
}

void TestAccessibility::listsAndCurrentTicketAreReadable()
{
    Harness<CheckerWindow> t;
    CheckerWindow& w = t.window;
    t.showActive();
    QTest::mouseClick(autoCheckButton(w), Qt::LeftButton);

    QAccessibleInterface* tickets = linesOf(ticketList(w));
    QVERIFY(tickets);
    QCOMPARE(tickets->childCount(), 2);
    QCOMPARE(tickets->child(1)->text(QAccessible::Name), QStringLiteral("1 2 3 4 5 6"));
    QVERIFY(tickets->child(1)->state().selected);

    QAccessibleInterface* results = linesOf(resultList(w));
    QVERIFY(results);
    QCOMPARE(results->childCount(), 2);
    QCOMPARE(results->child(0)->text(QAccessible::Name), QStringLiteral("45 3 2 21 33 4     3 numbers right"));

    QAccessibleInterface* current = QAccessible::queryAccessibleInterface(currentNumber(w));
    QCOMPARE(current->text(QAccessible::Value), QStringLiteral("1 2 3 4 5 6"));
}

void TestAccessibility::hiddenControlsAreNoStops()
{
    Harness<ToolsWindow> t;
    t.window.show();
    const auto boxes = hiddenBoxes(t.window);
    std::vector<QWidget*> hidden(boxes.begin(), boxes.end());
    hidden.push_back(drawButton(t.window));
    for (QWidget* widget : hidden) {
        const QAccessible::State state = QAccessible::queryAccessibleInterface(widget)->state();
        QVERIFY2(!state.focusable, qPrintable(widget->objectName()));
        QVERIFY2(state.invisible, qPrintable(widget->objectName()));
    }
    QVERIFY(QAccessible::queryAccessibleInterface(winningBoxes(t.window)[0])->state().focusable);
    // Hidden means gone: the generator's own button offers no press.
    QAccessibleInterface* generate = QAccessible::queryAccessibleInterface(drawButton(t.window));
    QVERIFY(!generate->actionInterface() || generate->actionInterface()->actionNames().isEmpty());
    // The title is read once: its shadow is not offered.
    QAccessibleInterface* shadow = QAccessible::queryAccessibleInterface(titleShadow(t.window));
    QVERIFY(shadow->state().invisible);
    QVERIFY(shadow->text(QAccessible::Name).isEmpty());
    QCOMPARE(QAccessible::queryAccessibleInterface(titleLabel(t.window))->text(QAccessible::Name),
             QStringLiteral("Kivra Tools v1.0"));
}

// A list says whether it holds anything and how much; a line says where it stands,
// so that two lines alike still sound apart. Each is said once: Orca counts a list by
// the list items among its children and places an item among its parent's children,
// so the list's one child is a layout group, not an item, and a line's parent is the
// list, whose index of it is its row in the whole list, however long.
void TestAccessibility::listsTellTheirSizeAndLinesTheirPlace()
{
    Harness<ToolsWindow> t;
    QAccessibleInterface* results = QAccessible::queryAccessibleInterface(resultList(t.window));
    QCOMPARE(results->text(QAccessible::Description), QStringLiteral("empty"));
    setLines(*resultList(t.window), {"1 2 3 4 5 6   6 numbers right"});
    QCOMPARE(results->text(QAccessible::Description), QStringLiteral("1 line, none selected"));
    setLines(*ticketList(t.window), {"1 2 3 4 5 6", "1 2 3 4 5 6", "7 8 9 10 11 12"});
    QAccessibleInterface* tickets = QAccessible::queryAccessibleInterface(ticketList(t.window));
    QCOMPARE(tickets->text(QAccessible::Description), QStringLiteral("3 lines, none selected"));
    ticketList(t.window)->setListIndex(1);
    QCOMPARE(tickets->text(QAccessible::Description), QStringLiteral("3 lines"));
    ticketList(t.window)->setListIndex(-1);
    QCOMPARE(tickets->childCount(), 1);
    QAccessibleInterface* lines = tickets->child(0);
    QCOMPARE(lines->role(), QAccessible::Client);
    QCOMPARE(lines->parent(), tickets);
    QCOMPARE(tickets->indexOfChild(lines), 0);
    QCOMPARE(lines->childCount(), 3);
    QCOMPARE(lines->child(0)->text(QAccessible::Name), lines->child(1)->text(QAccessible::Name));
    for (int row = 0; row < 3; ++row) {
        QAccessibleInterface* line = lines->child(row);
        QCOMPARE(line->role(), QAccessible::ListItem);
        QCOMPARE(line->text(QAccessible::Description), QStringLiteral("line %1 of 3").arg(row + 1));
        QCOMPARE(line->parent(), tickets);
        QCOMPARE(tickets->indexOfChild(line), row);
        QCOMPARE(lines->indexOfChild(line), row);
    }

    // At 100,000 lines, the current line far down: the same answers, the count and the
    // place whole, the walk a window.
    QStringList many;
    for (int i = 1; i <= 100000; ++i)
        many << QStringLiteral("%1 2 3 4 5 6").arg(i % 49 + 1);
    setLines(*ticketList(t.window), many);
    ticketList(t.window)->setListIndex(99999);
    QCOMPARE(tickets->text(QAccessible::Description), QStringLiteral("100000 lines"));
    QCOMPARE(tickets->childCount(), 1);
    QCOMPARE(lines->childCount(), ListBox::kOfferedRows);
    QAccessibleInterface* last = lines->child(ListBox::kOfferedRows - 1);
    QCOMPARE(last->text(QAccessible::Description), QStringLiteral("line 100000 of 100000"));
    QCOMPARE(last->parent(), tickets);
    QCOMPARE(tickets->indexOfChild(last), 99999);
}

void TestAccessibility::currentLineIsFocusedOnlyWithItsList()
{
    Harness<CheckerWindow> t;
    CheckerWindow& w = t.window;
    t.showActive();
    manualCheckButton(w)->setFocus();
    QTest::keyClick(manualCheckButton(w), Qt::Key_Space); // Manual Check: the first line
    QAccessibleInterface* tickets = QAccessible::queryAccessibleInterface(ticketList(w));
    QAccessibleInterface* lines = linesOf(ticketList(w));
    QAccessibleInterface* first = lines->child(0);
    QCOMPARE(first->role(), QAccessible::ListItem);
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("45 3 2 21 33 4  "));
    QVERIFY(first->state().selected);
    QVERIFY(!first->state().focused);
    QCOMPARE(tickets->focusChild(), nullptr);

    ticketList(w)->setFocus();
    QTRY_VERIFY(ticketList(w)->hasFocus());
    QVERIFY(first->state().focused);
    QCOMPARE(tickets->focusChild(), first);
    QVERIFY(!lines->child(1)->state().focused);
    QCOMPARE(tickets->indexOfChild(first), 0);
    QCOMPARE(lines->childCount(), 2);

    // A screen reader can pick a line, which moves the check's cursor as a click does.
    lines->child(1)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(ticketList(w)->listIndex(), 1);
}

void TestAccessibility::linkIsALink()
{
    Harness<ToolsWindow> t;
    t.window.show();
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(siteLink(t.window));
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), QStringLiteral(EXPECTED_HOST));
    QCOMPARE(link->text(QAccessible::Description), QStringLiteral("Visit the official South African Lottery Site:"));
    QVERIFY(link->state().linked);
    QVERIFY(link->state().focusable);
    QAccessibleActionInterface* actions = link->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(t.opener.opened, std::vector<QUrl>{QUrl(QStringLiteral("https://" EXPECTED_HOST))});
}

// F6 takes the focus to the link and back; the link opens with Return, Enter or Space.
void TestAccessibility::linkByKeyboard()
{
    Harness<ToolsWindow> t;
    ToolsWindow& w = t.window;
    t.showActive();
    winningBoxes(w)[0]->setFocus();
    QTRY_VERIFY(winningBoxes(w)[0]->hasFocus());
    QTest::keyClick(winningBoxes(w)[0], Qt::Key_F6);
    QVERIFY(siteLink(w)->hasFocus());
    QTest::keyClick(siteLink(w), Qt::Key_Return);
    QTest::keyClick(siteLink(w), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(siteLink(w), Qt::Key_Space);
    QCOMPARE(t.opener.opened.size(), std::size_t{3});
    QTest::keyClick(siteLink(w), Qt::Key_F6);
    QVERIFY(winningBoxes(w)[0]->hasFocus());
    QCOMPARE(winningBoxes(w)[0]->text(), QStringLiteral("1")); // the box typed nothing
    QVERIFY(t.messages.shown.empty());
    // Tab from the link goes back into the window's own cycle.
    QTest::keyClick(winningBoxes(w)[0], Qt::Key_F6);
    QTest::keyClick(siteLink(w), Qt::Key_Tab);
    QVERIFY(std::count(w.controls().tabCycle().begin(), w.controls().tabCycle().end(), QApplication::focusWidget()));
}

void TestAccessibility::movingThroughAListIsTold_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("down") << int(Qt::Key_Down) << 3 << 4;
    QTest::newRow("up") << int(Qt::Key_Up) << 3 << 2;
    QTest::newRow("home") << int(Qt::Key_Home) << 3 << 0;
    QTest::newRow("end") << int(Qt::Key_End) << 3 << 39;
    QTest::newRow("page down") << int(Qt::Key_PageDown) << 0 << -1;
    QTest::newRow("page up") << int(Qt::Key_PageUp) << 39 << -1;
}

void TestAccessibility::movingThroughAListIsTold()
{
    QFETCH(int, key);
    QFETCH(int, from);
    QFETCH(int, to);
    Harness<ToolsWindow> t;
    ToolsWindow& w = t.window;
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("%1 2 3 4 5 6").arg(i + 1);
    setLines(*ticketList(w), lines);
    t.showActive();
    ticketList(w)->setFocus();
    QTRY_VERIFY(ticketList(w)->hasFocus());
    ticketList(w)->setListIndex(from);
    REQUIRE_RECORDING(startRecording());
    QTest::keyClick(ticketList(w), Qt::Key(key));
    const int reached = ticketList(w)->listIndex();
    QVERIFY(reached != from);
    if (to >= 0)
        QCOMPARE(reached, to);
    const QStringList events = described(seenOn(ticketList(w)));
    QVERIFY2(events.count(QStringLiteral("List1 focus %1").arg(reached)) == 1, qPrintable(events.join(", ")));
    QVERIFY2(events.count(QStringLiteral("List1 selected %1").arg(reached)) == 1, qPrintable(events.join(", ")));

    // A step of Manual Check, with the focus on its button: the line is selected, not focused.
    manualCheckButton(w)->setFocus();
    ticketList(w)->setListIndex(0);
    seen.clear();
    QTest::keyClick(manualCheckButton(w), Qt::Key_Space);
    const QStringList step = described(seenOn(ticketList(w)));
    const int checked = ticketList(w)->listIndex();
    QVERIFY2(step.count(QStringLiteral("List1 selected %1").arg(checked)) == 1, qPrintable(step.join(", ")));
    QVERIFY2(step.filter(QStringLiteral("focus")).isEmpty(), qPrintable(step.join(", ")));
}

// New result lines are told, each once, and after the command's outcome: Orca works
// through the events in the order they come, a line's in a few milliseconds, before it
// speaks a notification sent after them (128 lines: over half a second).
void TestAccessibility::newResultsAreTold()
{
    Harness<CheckerWindow> t;
    CheckerWindow& w = t.window;
    t.showActive();
    REQUIRE_RECORDING(startRecording());
    auto* announcer = w.findChild<QWidget*>(QStringLiteral("announcer"));
    QVERIFY(announcer);
    const auto created = [&] { return described(seenOn(resultList(w))).filter(QStringLiteral("created")); };
    // Whether the outcome was told before the first new line.
    const auto outcomeFirst = [&] {
        const auto shown = std::find_if(seen.begin(), seen.end(), [&](const Seen& s) {
            return s.object == announcer && s.type == QAccessible::ObjectShow;
        });
        const auto line = std::find_if(seen.begin(), seen.end(), [&](const Seen& s) {
            return s.object == resultList(w) && s.type == QAccessible::ObjectCreated;
        });
        return shown != seen.end() && shown < line;
    };
    QTest::mouseClick(manualCheckButton(w), Qt::LeftButton); // one result line
    QTRY_COMPARE(created(), QStringList{"List2 created 0"});
    QVERIFY(outcomeFirst());
    seen.clear();
    QTest::mouseClick(addButton(w), Qt::LeftButton); // a third ticket, which wins
    ticketList(w)->setListIndex(-1);
    QTRY_VERIFY(described(seenOn(ticketList(w))).contains(QStringLiteral("List1 created 2")));
    seen.clear();
    QTest::mouseClick(autoCheckButton(w), Qt::LeftButton); // three more
    QTRY_COMPARE(created(), (QStringList{"List2 created 1", "List2 created 2", "List2 created 3"}));
    QVERIFY(outcomeFirst());
    // The new rows are there to be read.
    QCOMPARE(linesOf(resultList(w))->child(3)->text(QAccessible::Name),
             QStringLiteral("2 3 4 6 1 5   6 numbers right"));

    // A line removed before it was told of is told as made, then as gone.
    resultList(w)->lines().clear();
    seen.clear();
    resultList(w)->lines().append("1 2 3 4 5 6   6 numbers right");
    resultList(w)->lines().removeAt(0);
    QCOMPARE(described(seenOn(resultList(w))).filter(QRegularExpression(QStringLiteral("created|destroyed"))),
             (QStringList{"List2 created 0", "List2 destroyed 0"}));

    // A thousand results at once: the lines offered (128) are told, after the outcome.
    QStringList tickets;
    for (int i = 0; i < 1000; ++i)
        tickets << QStringLiteral("2 3 4 6 %1 %2").arg(10 + i % 30).arg(40 + i % 9);
    setLines(*ticketList(w), tickets);
    ticketList(w)->setListIndex(-1);
    seen.clear();
    QTest::mouseClick(autoCheckButton(w), Qt::LeftButton);
    QCOMPARE(resultList(w)->lines().size(), std::size_t{1000});
    QTRY_COMPARE(created().size(), qsizetype{ListBox::kOfferedRows});
    QVERIFY(outcomeFirst());
    QCOMPARE(created().first(), QStringLiteral("List2 created 0"));
    QCOMPARE(created().last(), QStringLiteral("List2 created %1").arg(ListBox::kOfferedRows - 1));
}

// Tab selects a box's text and leaving drops it, as in any line edit, but a screen
// reader hears of the focus alone: told as selection changes too, Orca said the value
// and "selected" before the box, and "Text unselected." after it.
void TestAccessibility::tabThroughBoxesTellsTheFocusAlone()
{
    Harness<ToolsWindow> t;
    ToolsWindow& w = t.window;
    t.showActive();
    winningBoxes(w)[0]->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(winningBoxes(w)[0]->hasFocus());
    const bool live = startRecording();
    QTest::keyClick(winningBoxes(w)[0], Qt::Key_Tab);
    QTRY_VERIFY(winningBoxes(w)[1]->hasFocus());
    QVERIFY(winningBoxes(w)[1]->hasSelectedText());
    QCOMPARE(winningBoxes(w)[1]->selectedText(), winningBoxes(w)[1]->text());
    QVERIFY(!winningBoxes(w)[0]->hasSelectedText());
    // Both boxes show it: the one left has no highlight, the one reached is all highlight.
    const auto highlighted = [](QLineEdit* box) {
        const QImage image = box->grab().toImage();
        const QRgb highlight = box->palette().color(QPalette::Active, QPalette::Highlight).rgb();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == highlight;
        return count;
    };
    QCOMPARE(highlighted(winningBoxes(w)[0]), 0);
    QVERIFY(highlighted(winningBoxes(w)[1]) > 20);
    REQUIRE_RECORDING(live);
    QStringList told;
    for (const Seen& s : seen)
        if (s.object == winningBoxes(w)[0] || s.object == winningBoxes(w)[1])
            told << QStringLiteral("%1 %2").arg(s.object->objectName()).arg(int(s.type), 0, 16);
    QCOMPARE(told, QStringList{QStringLiteral("Text15 %1").arg(int(QAccessible::Focus), 0, 16)});
}

// A read-only box ("Current Number") reached by Tab for the first time: a screen
// reader hears of its focus alone, as later (Orca said nothing, or "Text unselected.",
// when a caret move came before the focus).
void TestAccessibility::readOnlyBoxTellsItsFirstFocusAlone()
{
    Harness<ToolsWindow> t;
    ToolsWindow& w = t.window;
    t.showActive();
    manualCheckButton(w)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(manualCheckButton(w)->hasFocus());
    const bool live = startRecording();
    QTest::keyClick(manualCheckButton(w), Qt::Key_Tab); // Text1 comes next
    QTRY_VERIFY(currentNumber(w)->hasFocus());
    REQUIRE_RECORDING(live);
    QStringList told;
    for (const Seen& s : seen)
        if (s.object == currentNumber(w))
            told << QString::number(int(s.type), 16);
    QCOMPARE(told, QStringList{QString::number(int(QAccessible::Focus), 16)});
}

// Every command tells a screen reader what it did, through a notification, while the
// focus stays where it was; on a live bridge the notification is shown anew each time.
void TestAccessibility::commandsTellTheirOutcome()
{
    Harness<ToolsWindow> t;
    ToolsWindow& w = t.window;
    t.showActive();
    auto* announcer = w.findChild<QWidget*>(QStringLiteral("announcer"));
    QVERIFY(announcer);
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(announcer);
    QCOMPARE(told->role(), QAccessible::Notification);
    QCOMPARE(announcer->size(), QSize(0, 0)); // nothing on screen
    const bool recording = startRecording();
    manualCheckButton(w)->setFocus();
    QWidget* const focus = QApplication::focusWidget();
    const auto after = [&](const std::function<void()>& command, const QString& words) {
        seen.clear();
        command();
        QCOMPARE(told->text(QAccessible::Name), words);
        QCOMPARE(QApplication::focusWidget(), focus);
        if (recording) {
            const auto events = seenOn(announcer);
            QVERIFY2(std::any_of(events.begin(), events.end(),
                                 [](const Seen& e) { return e.type == QAccessible::ObjectShow; }),
                     qPrintable(words));
        }
    };
    // Two matches are no win; three, the fewest that win, are told as a win.
    setLines(*ticketList(w), {"1 2 3 4 5 6", "1 2 10 11 12 13", "1 2 3 10 11 12"});
    after([&] { manualCheckButton(w)->click(); }, QStringLiteral("Ticket 1 of 3, 1 2 3 4 5 6: 6 numbers right"));
    after([&] { manualCheckButton(w)->click(); }, QStringLiteral("Ticket 2 of 3, 1 2 10 11 12 13: no win"));
    after([&] { manualCheckButton(w)->click(); }, QStringLiteral("Ticket 3 of 3, 1 2 3 10 11 12: 3 numbers right"));
    after([&] { manualCheckButton(w)->click(); }, QStringLiteral("no more tickets"));
    ticketList(w)->setListIndex(-1);
    after([&] { autoCheckButton(w)->click(); }, QStringLiteral("3 tickets checked, 2 won"));
    after([&] { addButton(w)->click(); }, QStringLiteral("ticket 4 added"));
    ticketList(w)->setListIndex(0);
    after([&] { removeButton(w)->click(); }, QStringLiteral("ticket removed"));
    after([&] { removeButton(w)->click(); }, QStringLiteral("no ticket selected")); // nothing to remove
    QCOMPARE(ticketList(w)->lines().size(), std::size_t{3});
    t.messages.answers = {false, true};
    after([&] { clearListButton(w)->click(); }, QStringLiteral("list kept"));
    after([&] { clearListButton(w)->click(); }, QStringLiteral("list cleared"));
    after([&] { clearResultsButton(w)->click(); }, QStringLiteral("results cleared"));
    t.random.push(0.0); // one run
    t.random.pushDrawing({27, 3, 48, 9, 40, 14});
    after([&] { generateButton(w)->click(); }, QStringLiteral("drawn: 3 9 14 27 40 48"));
    after([&] { addPickButton(w)->click(); }, QStringLiteral("ticket 1 added"));
    QCOMPARE(linesOf(*ticketList(w)), QStringList{"3 9 14 27 40 48"});
}

// A screen reader's edit that the rule refuses leaves the box as it was, and the
// screen reader hears the refusal as the commands' messages are heard.
void TestAccessibility::refusedEditIsTold_data()
{
    QTest::addColumn<bool>("insert");
    QTest::addColumn<QString>("text");
    QTest::newRow("a letter inserted") << true << QStringLiteral("x");
    QTest::newRow("contents set with a letter") << false << QStringLiteral("a1");
    QTest::newRow("contents set to a digit under a million accents")
        << false << QStringLiteral("7") + QString(1'000'000, QChar(0x0301));
}

void TestAccessibility::refusedEditIsTold()
{
    QFETCH(bool, insert);
    QFETCH(QString, text);
    Harness<ToolsWindow> t;
    ToolsWindow& w = t.window;
    t.showActive();
    QLineEdit* box = winningBoxes(w)[0];
    box->setText(QStringLiteral("12"));
    QAccessibleEditableTextInterface* edit = QAccessible::queryAccessibleInterface(box)->editableTextInterface();
    QVERIFY(edit);
    if (insert)
        edit->insertText(1, text);
    else
        edit->replaceText(0, 2, text); // what AT-SPI's SetTextContents calls
    QCOMPARE(box->text(), QStringLiteral("12"));
    auto* announcer = w.findChild<QWidget*>(QStringLiteral("announcer"));
    QVERIFY(announcer);
    QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name), NumberKeyFilter::kRefusal);
    QVERIFY(t.messages.shown.empty()); // no box in a screen reader's way
}

// The object a screen reader was given for a line goes when the line goes, or moves:
// a list read through once keeps nothing for lines that are no longer there.
void TestAccessibility::lineObjectsGoWithTheirLines()
{
    Harness<ToolsWindow> t;
    ToolsWindow& w = t.window;
    QStringList lines;
    for (int i = 1; i <= 10; ++i)
        lines << QStringLiteral("%1 2 3 4 5 6").arg(i);
    setLines(*ticketList(w), lines);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(ticketList(w));
    QAccessibleInterface* list = linesOf(ticketList(w));
    const auto askAll = [list] {
        std::vector<QAccessible::Id> ids;
        for (int row = 0; row < list->childCount(); ++row)
            ids.push_back(QAccessible::uniqueId(list->child(row)));
        return ids;
    };
    const auto alive = [](const std::vector<QAccessible::Id>& ids) {
        QString each;
        for (const QAccessible::Id id : ids)
            each += QAccessible::accessibleInterface(id) ? QLatin1Char('+') : QLatin1Char('-');
        return each;
    };

    std::vector<QAccessible::Id> ids = askAll();
    QCOMPARE(alive(ids), QStringLiteral("++++++++++"));
    ticketList(w)->setListIndex(4);
    removeButton(w)->click(); // Remove: the fifth line goes, the ones after it move up
    QCOMPARE(alive(ids), QStringLiteral("++++------"));
    QCOMPARE(list->child(4)->text(QAccessible::Name), QStringLiteral("6 2 3 4 5 6"));

    ids = askAll();
    QCOMPARE(alive(ids), QStringLiteral("+++++++++"));
    t.messages.answers.push_back(true);
    clearListButton(w)->click(); // Clear List, answered Yes
    QCOMPARE(alive(ids), QStringLiteral("---------"));
    QCOMPARE(list->childCount(), 0);

    // A long list offers a window of its lines around the current one, each telling
    // its place in the whole list, so that a screen reader walking the list makes a
    // few hundred calls, not one per line; read through window by window, it keeps
    // objects for the lines asked for last only.
    lines.clear();
    for (int i = 1; i <= 5000; ++i)
        lines << QStringLiteral("%1 2 3 4 5 6").arg(i);
    setLines(*ticketList(w), lines);
    constexpr int offered = ListBox::kOfferedRows;
    QCOMPARE(list->childCount(), offered);
    QCOMPARE(box->text(QAccessible::Description), QStringLiteral("5000 lines, none selected"));
    QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("1 2 3 4 5 6"));
    ticketList(w)->setListIndex(4320);
    QAccessibleInterface* current = list->child(offered / 4);
    QCOMPARE(current->text(QAccessible::Name), QStringLiteral("4321 2 3 4 5 6"));
    QCOMPARE(current->text(QAccessible::Description), QStringLiteral("line 4321 of 5000"));
    QCOMPARE(list->indexOfChild(current), offered / 4);
    ticketList(w)->setListIndex(4999); // the window stops at the end
    QCOMPARE(list->child(offered - 1)->text(QAccessible::Description), QStringLiteral("line 5000 of 5000"));
    QCOMPARE(list->indexOfChild(current), -1);  // no longer offered
    QCOMPARE(box->indexOfChild(current), 4320); // still the list's line 4321
    ids.clear();
    for (int row = 0; row < 5000; row += offered) {
        ticketList(w)->setListIndex(row);
        const std::vector<QAccessible::Id> window = askAll();
        ids.insert(ids.end(), window.begin(), window.end());
    }
    QVERIFY(QAccessible::accessibleInterface(ids.back()));
    QVERIFY(!QAccessible::accessibleInterface(ids.front()));
    std::sort(ids.begin(), ids.end()); // the windows at the end overlap
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    const auto live = std::count_if(ids.begin(), ids.end(),
                                    [](QAccessible::Id id) { return QAccessible::accessibleInterface(id); });
    QVERIFY2(live > 0 && live <= 1024, qPrintable(QString::number(live)));
}

// Every text query of a one-line box answers at once, at every offset, with or
// without a selection: Qt's own answer to the word at the end of a text never came
// back (a screen reader asks it on Ctrl+Left). A hang here ends in the test's timeout.
void TestAccessibility::textQueriesAnswerAtOnce_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selected");
    QTest::newRow("a winning box") << "Text14"
                                   << "1" << false;
    QTest::newRow("a box holding 15, selected") << "Text8"
                                                << "15" << true;
    QTest::newRow("an empty box") << "Text9"
                                  << "" << false;
    QTest::newRow("Current Number") << "Text1"
                                    << "15 20 3 4 41 49" << false;
    QTest::newRow("Current Number, selected") << "Text1"
                                              << "15 20 3 4 41 49" << true;
}

void TestAccessibility::wordsAsScreenReadersAsk_data()
{
    // The word pieces at, before and after an offset, as "text|start-end" each.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    const QString ticket = QStringLiteral("45 3 2 21 33 4");
    QTest::newRow("Home: the first word, with its space") << ticket << 0 << "45 |0-3"
                                                          << ""
                                                          << "3 |3-5";
    QTest::newRow("within the first word") << ticket << 1 << "45 |0-3"
                                           << ""
                                           << "3 |3-5";
    QTest::newRow("on the space after it") << ticket << 2 << "45 |0-3"
                                           << ""
                                           << "3 |3-5";
    QTest::newRow("Ctrl+Right from Home") << ticket << 3 << "3 |3-5"
                                          << "45 |0-3"
                                          << "2 |5-7";
    QTest::newRow("a two-digit word") << ticket << 7 << "21 |7-10"
                                      << "2 |5-7"
                                      << "33 |10-13";
    QTest::newRow("the last word, no space") << ticket << 13 << "4|13-14"
                                             << "33 |10-13"
                                             << "";
    QTest::newRow("End") << ticket << 14 << "4|13-14"
                         << "33 |10-13"
                         << "";
    QTest::newRow("one number") << QStringLiteral("7") << 0 << "7|0-1"
                                << ""
                                << "";
    QTest::newRow("spaces before the first word") << QStringLiteral(" 12  3 ") << 0 << " |0-1"
                                                  << ""
                                                  << "12  |1-5";
    QTest::newRow("a word with two spaces") << QStringLiteral(" 12  3 ") << 2 << "12  |1-5"
                                            << " |0-1"
                                            << "3 |5-7";
    QTest::newRow("empty") << QString() << 0 << ""
                           << ""
                           << "";
}

// Words as AT-SPI's word start, which Orca asks for on each word move, has them: from a
// word's first character to the next word's first, the last one to the end. Pieces
// without their spaces made Orca say nothing at the first Ctrl+Right, and skip the
// first word after Home.
void TestAccessibility::wordsAsScreenReadersAsk()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(QString, at);
    QFETCH(QString, before);
    QFETCH(QString, after);
    Harness<ToolsWindow> t;
    currentNumber(t.window)->setText(text);
    QAccessibleTextInterface* words = QAccessible::queryAccessibleInterface(currentNumber(t.window))->textInterface();
    QVERIFY(words);
    const auto piece = [&](auto query) {
        int start = -2, end = -2;
        const QString found = (words->*query)(offset, QAccessible::WordBoundary, &start, &end);
        if (start == -1 && end == -1 && found.isEmpty())
            return QString();
        return QStringLiteral("%1|%2-%3").arg(found).arg(start).arg(end);
    };
    QCOMPARE(piece(&QAccessibleTextInterface::textAtOffset), at);
    QCOMPARE(piece(&QAccessibleTextInterface::textBeforeOffset), before);
    QCOMPARE(piece(&QAccessibleTextInterface::textAfterOffset), after);
}

void TestAccessibility::textQueriesAnswerAtOnce()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, selected);
    Harness<ToolsWindow> t;
    t.showActive();
    auto* edit = t.window.findChild<QLineEdit*>(box);
    QVERIFY(edit);
    edit->setText(text);
    if (selected)
        edit->selectAll();
    QAccessibleTextInterface* queries = QAccessible::queryAccessibleInterface(edit)->textInterface();
    QVERIFY(queries);
    QCOMPARE(queries->characterCount(), int(text.size()));
    QCOMPARE(queries->text(0, queries->characterCount()), text);
    const int length = int(text.size());
    for (const auto type : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                            QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary})
        for (int offset = 0; offset <= length; ++offset) {
            int start = 0, end = 0;
            const QString at = queries->textAtOffset(offset, type, &start, &end);
            (void)queries->textBeforeOffset(offset, type, &start, &end);
            (void)queries->textAfterOffset(offset, type, &start, &end);
            if (type == QAccessible::LineBoundary) // the whole value, once
                QCOMPARE(at, text);
        }
    // One run of attributes over the whole value at every character: a screen reader
    // reads a text piece by piece between the runs it is given (Orca 43 left out the
    // last character when each run was empty).
    for (int offset = 0; offset < length; ++offset) {
        int start = -1, end = -1;
        (void)queries->attributes(offset, &start, &end);
        QCOMPARE(std::make_pair(start, end), std::make_pair(0, length));
    }
    int start = 0, end = 0;
    if (length > 3) {
        QCOMPARE(queries->textAtOffset(3, QAccessible::WordBoundary, &start, &end), QStringLiteral("20 "));
        QCOMPARE(queries->textAtOffset(length, QAccessible::WordBoundary, &start, &end), QStringLiteral("49"));
        QCOMPARE(queries->textAfterOffset(0, QAccessible::WordBoundary, &start, &end), QStringLiteral("20 "));
        QCOMPARE(queries->textBeforeOffset(3, QAccessible::WordBoundary, &start, &end), QStringLiteral("15 "));
    }
    if (selected) {
        QCOMPARE(queries->selectionCount(), 1);
        queries->selection(0, &start, &end);
        QCOMPARE(std::make_pair(start, end), std::make_pair(0, length));
    }
}

// The Menu key and Shift+F10 open a number box's menu in either window. On a real X
// server the keys go through the server itself (xdotool), as a keyboard's would;
// elsewhere through the window, as a platform hands keys to Qt.
void TestAccessibility::menuByKeyboard_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("keys");
    for (const char* window : {"tools", "checker"})
        for (const char* keys : {"Menu", "shift+F10"})
            QTest::addRow("%s, %s", window, keys) << QString::fromLatin1(window) << QString::fromLatin1(keys);
}

void TestAccessibility::menuByKeyboard()
{
    QFETCH(QString, window);
    QFETCH(QString, keys);
    EitherWindow either(window, false);
    TicketWindow& w = either.window;
    winningBoxes(w)[0]->setFocus();
    QTRY_VERIFY(winningBoxes(w)[0]->hasFocus());
    const bool shiftF10 = keys == QLatin1String("shift+F10");
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !xdotool.isEmpty()) {
        QCOMPARE(QProcess::execute(xdotool, {QStringLiteral("key"), keys}), 0);
    } else {
        // The Menu key's menu is made by the platform's own keyboard code (X11's,
        // Wayland's, Windows'); the offscreen platform has none.
        if (!shiftF10)
            QSKIP("the Menu key is the platform's to turn into a menu: the run on X11 tries it");
        QTest::keyClick(w.windowHandle(), shiftF10 ? Qt::Key_F10 : Qt::Key_Menu,
                        shiftF10 ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QTRY_VERIFY(openMenu());
    QMenu* menu = openMenu();
    QVERIFY(menu->findChild<QAction*>(QStringLiteral("edit-paste")));
    menu->close();
    QCOMPARE(winningBoxes(w)[0]->text(), QStringLiteral("1")); // typed nothing
    QVERIFY(either.messages().shown.empty());                  // and refused nothing
}

// Every button of either window, reached and pressed in each way a user has: Tab
// then Space, Return or keypad Enter on the focused button, a screen reader's press
// action. Each runs its command once; the commands, run in the window's tab order,
// leave the lists as a click would.
void TestAccessibility::everyButton_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("press");
    for (const char* window : {"tools", "checker"})
        for (const char* press : {"tab and space", "return", "keypad enter", "press action"})
            QTest::addRow("%s, %s", window, press) << QString::fromLatin1(window) << QString::fromLatin1(press);
}

void TestAccessibility::everyButton()
{
    QFETCH(QString, window);
    QFETCH(QString, press);
    // Clear List's question is answered Yes through the press action, No by keys.
    EitherWindow either(window, press == QLatin1String("press action"));
    TicketWindow& w = either.window;
    const bool isTools = either.isTools;
    int buttons = 0;
    for (QWidget* stop : w.controls().tabCycle()) {
        if (press == QLatin1String("tab and space")) {
            for (int i = 0; i < 60 && QApplication::focusWidget() != stop; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), stop);
        }
        auto* button = qobject_cast<QPushButton*>(stop);
        if (!button)
            continue;
        QSignalSpy clicked(button, &QPushButton::clicked);
        if (press == QLatin1String("tab and space")) {
            QTest::keyClick(button, Qt::Key_Space);
        } else if (press == QLatin1String("return") || press == QLatin1String("keypad enter")) {
            button->setFocus();
            const bool keypad = press == QLatin1String("keypad enter");
            QTest::keyClick(button, keypad ? Qt::Key_Enter : Qt::Key_Return,
                            keypad ? Qt::KeypadModifier : Qt::NoModifier);
        } else {
            QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(button)->actionInterface();
            QVERIFY2(actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
                     qPrintable(button->objectName()));
            actions->doAction(QAccessibleActionInterface::pressAction());
        }
        QTRY_VERIFY2(clicked.count() == 1, qPrintable(button->objectName()));
        ++buttons;
    }
    QCOMPARE(buttons, isTools ? 8 : 3);
    if (isTools) {
        // Add, Manual Check, Remove, Clear List, Generate, the pick's Add, clear list.
        QCOMPARE(linesOf(*ticketList(w)), QStringList{"1 2 3 4 5 6"});
        QVERIFY(linesOf(*resultList(w)).isEmpty());
        QCOMPARE(either.tools.messages.shown.size(), std::size_t{1});
    } else {
        // Manual Check, Add, then Auto Check from the first ticket on.
        QCOMPARE(linesOf(*ticketList(w)), (QStringList{"45 3 2 21 33 4  ", "1 2 3 4 5 6", "2 3 4 6 1 5"}));
        QCOMPARE(linesOf(*resultList(w)),
                 (QStringList{"45 3 2 21 33 4     3 numbers right", "1 2 3 4 5 6   6 numbers right",
                              "2 3 4 6 1 5   6 numbers right"}));
    }
    if (press == QLatin1String("press action") && isTools) {
        QAccessible::queryAccessibleInterface(siteLink(either.tools.window))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(either.tools.opener.opened.size(), std::size_t{1});
    }
    if (press == QLatin1String("return") || press == QLatin1String("keypad enter")) {
        // In a number box Enter is still refused, as every key but digits and ".".
        const std::size_t before = either.messages().shown.size();
        const bool keypad = press == QLatin1String("keypad enter");
        QTest::keyClick(winningBoxes(w)[0], keypad ? Qt::Key_Enter : Qt::Key_Return,
                        keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(either.messages().shown.size(), before + 1);
        QCOMPARE(either.messages().shown.back().text, QStringLiteral("error: no letters"));
    }
}

KIVRA_WIDGET_TEST_MAIN(TestAccessibility)

#include "tst_accessibility.moc"
