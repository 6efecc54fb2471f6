// SPDX-License-Identifier: MIT
// Both programs for Windows as a Windows screen reader reads them: through UI
// Automation, under Wine on an X server of the suite's own (tests/wine/on-wine-desktop.sh),
// driven with real keys by xdotool and read by the suite's own UI Automation client
// (tests/uia/client.cpp, a Windows program too): the tree's names and control types
// against the same window built here, the focus event of every Tab stop, the event
// and the text of every command's outcome, and a tools window with 100,000 tickets
// in each list. Needs a Wine whose UI Automation serves a client from another
// process (Wine 10; Wine 8 never answers a navigation): elsewhere the suite is skipped,
// saying so.
#include "accessibility/listboxaccessible.h"
#include "suiteskip.h"
#include "widgets/announcer.h"
#include "widgets/listbox.h"
#include "windows/checkerwindow.h"
#include "windows/toolswindow.h"
#include "windowtesting.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest/QTest>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

using namespace kivra;

namespace {

// Wine's loader for 64-bit programs, as tests/wine/on-wine-desktop.sh finds it.
const QString kWine = qEnvironmentVariable("KIVRA_WINE", QStringLiteral("/usr/lib/wine/wine64"));

QString windowsFolder()
{
    return qEnvironmentVariable("KIVRA_WINDOWS_DIR");
}

// UI Automation's control types, as Qt's bridge gives them for the roles the windows use.
constexpr int kButton = 50000, kEdit = 50004, kHyperlink = 50005, kImage = 50006, kListItem = 50007, kList = 50008,
              kText = 50020, kGroup = 50026, kWindow = 50032;
// Events: focus changed, live region changed, element selected.
constexpr int kFocusChanged = 20005, kLiveRegionChanged = 20024, kElementSelected = 20012;
constexpr int kPolite = 1;

// One element as the client tells it.
struct Element {
    int type = 0;
    QString id;
    QString name;
    QString description;
    QString liveSetting;
};

Element elementFrom(const QStringList& fields)
{
    Element e;
    e.type = fields.value(0).toInt();
    e.id = fields.value(1);
    e.name = fields.value(2);
    e.description = fields.value(3);
    e.liveSetting = fields.value(6);
    return e;
}

struct Event {
    int id = 0;
    Element element;
};

QString xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(30'000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// A Windows program under Wine, ended with the test.
class Program {
public:
    explicit Program(const QStringList& arguments)
    {
        process_.setProgram(kWine);
        process_.setArguments(arguments);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
    }
    ~Program()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    QProcess& process() { return process_; }

private:
    QProcess process_;
};

// The suite's UI Automation client: commands in, lines out (see tests/uia/client.cpp).
class Client {
public:
    Client()
        : program_({windowsFolder() + QStringLiteral("/build/kivra_uia_client.exe")})
    {
        QObject::connect(&program_.process(), &QProcess::readyReadStandardOutput, &program_.process(),
                         [this] { read(); });
    }

    // The first line: "ready", or what this system lacks.
    QString greeting()
    {
        (void)QTest::qWaitFor([this] { return !lines_.empty(); }, 60'000);
        return lines_.empty() ? QStringLiteral("no answer") : take();
    }

    void send(const QString& command) { program_.process().write((command + QLatin1Char('\n')).toUtf8()); }

    // The next line that is not an event, within the time.
    std::optional<QString> answer(int milliseconds = 120'000)
    {
        if (!QTest::qWaitFor([this] { return !lines_.empty(); }, milliseconds))
            return std::nullopt;
        return take();
    }

    // The next event of that id for which `wanted` holds; those of the same id before
    // it are dropped, those of other ids kept (a line's selection comes before its focus).
    template <class F>
    std::optional<Event> event(int id, F wanted, int milliseconds = 30'000)
    {
        std::optional<Event> found;
        (void)QTest::qWaitFor(
            [&] {
                for (auto it = events_.begin(); it != events_.end() && !found;) {
                    if (it->id != id) {
                        ++it;
                        continue;
                    }
                    if (wanted(it->element))
                        found = *it;
                    it = events_.erase(it);
                }
                return found.has_value();
            },
            milliseconds);
        return found;
    }
    std::optional<Event> event(int id, int milliseconds = 30'000)
    {
        return event(
            id, [](const Element&) { return true; }, milliseconds);
    }
    void dropEvents() { events_.clear(); }

private:
    void read()
    {
        buffer_ += program_.process().readAllStandardOutput();
        for (qsizetype end = buffer_.indexOf('\n'); end >= 0; end = buffer_.indexOf('\n')) {
            // A Windows console program ends its lines with CR LF.
            const QString line = QString::fromUtf8(buffer_.left(end > 0 && buffer_[end - 1] == '\r' ? end - 1 : end));
            buffer_.remove(0, end + 1);
            if (line.startsWith(QLatin1String("event "))) {
                const QStringList fields = line.split(QLatin1Char('\t'));
                events_.push_back({fields[0].section(QLatin1Char(' '), 1, 1).toInt(), elementFrom(fields.mid(1))});
            } else {
                lines_.push_back(line);
            }
        }
    }
    QString take()
    {
        QString line = lines_.front();
        lines_.pop_front();
        return line;
    }

    Program program_;
    QByteArray buffer_;
    std::deque<QString> lines_;
    std::deque<Event> events_;
};

// A list's line, which has no automation id, by the list's and its row.
QString lineKey(const QString& list, int row)
{
    return QStringLiteral("%1/%2").arg(list).arg(row);
}

// The lines long_lists puts in both lists of the tools window (tests/long-lists.cpp).
void fillLongLists(ToolsWindow& window, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::string line = std::to_string(1 + i % 44) + ' ' + std::to_string(2 + i % 43) + " 3 4 "
                                 + std::to_string(5 + i % 40) + " 49";
        ticketList(window)->lines().append(line);
        resultList(window)->lines().append(line + "   3 numbers right");
    }
}

// The control's automation id as Qt 6.4's bridge makes it: the object names from the
// control up, joined by dots, up to the first object without one.
QString automationId(const QObject* object)
{
    QStringList names;
    for (; object && !object->objectName().isEmpty(); object = object->parent())
        names.prepend(object->objectName());
    return names.join(QLatin1Char('.'));
}

std::optional<int> controlTypeOf(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button: return kButton;
    case QAccessible::EditableText: return kEdit;
    case QAccessible::Link: return kHyperlink;
    case QAccessible::Graphic: return kImage;
    case QAccessible::List: return kList;
    case QAccessible::StaticText: return kText;
    case QAccessible::Grouping: return kGroup;
    default: return std::nullopt;
    }
}

// Every control the window offers a screen reader, by automation id, as the same
// window built here offers it: what Windows must get. The lines' group (Linux only)
// and the announcer (a live region of its own on Windows) are not among them.
template <class W>
std::map<QString, Element> expectedTree(int tickets = 0)
{
    Harness<W> t;
    if constexpr (std::is_same_v<W, ToolsWindow>)
        fillLongLists(t.window, tickets);
    t.showActive(); // a control of a window never shown is invisible to a screen reader
    std::map<QString, Element> expected;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* parent) {
        for (int i = 0; i < parent->childCount(); ++i) {
            QAccessibleInterface* child = parent->child(i);
            if (!child || child->state().invisible || child->role() == QAccessible::Client
                || child->role() == QAccessible::Notification)
                continue;
            Element e;
            e.type = controlTypeOf(child->role()).value_or(-static_cast<int>(child->role()));
            e.id = automationId(child->object());
            e.name = child->text(QAccessible::Name);
            e.description = child->text(QAccessible::Description);
            expected[e.id] = e;
            // A list's lines, each its own child on Windows, after the list.
            if (child->role() == QAccessible::List) {
                auto* list = static_cast<ListBoxAccessible*>(child);
                for (int row = 0; row < static_cast<int>(qobject_cast<ListBox*>(child->object())->lines().size());
                     ++row) {
                    QAccessibleInterface* line = list->line(row);
                    expected[lineKey(e.id, row)]
                        = {kListItem, {}, line->text(QAccessible::Name), line->text(QAccessible::Description), {}};
                }
            }
            walk(child);
        }
    };
    walk(QAccessible::queryAccessibleInterface(&t.window));
    return expected;
}

// The window's Tab stops in order, by object name, as the same window built here has them.
template <class W>
QStringList tabStops()
{
    Harness<W> t;
    QStringList stops;
    QWidget* first = t.window.nextInFocusChain();
    QWidget* at = first;
    do {
        if (at->focusPolicy() & Qt::TabFocus && at->isVisibleTo(&t.window) && at->isEnabled())
            stops << at->objectName();
        at = at->nextInFocusChain();
    } while (at != first);
    return stops;
}

QString lastName(const QString& id)
{
    return id.section(QLatin1Char('.'), -1);
}

// A program's window with the client listening to it.
struct Session {
    std::unique_ptr<Program> program;
    std::unique_ptr<Client> client;
    QString window; // the X window, for xdotool
};

} // namespace

class TestUia : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void treeMatchesTheWindow_data();
    void treeMatchesTheWindow();
    void everyTabStopTellsItsFocus_data();
    void everyTabStopTellsItsFocus();
    void everyCommandTellsItsOutcome_data();
    void everyCommandTellsItsOutcome();
    void longListsAreCountedAndPlaced();

private:
    static void tabAndCommands_data();
    // Starts the program (its path in the Windows folder, and arguments) and the client on its window.
    bool start(Session& session, const QStringList& program, const QString& title);
    // Tabs onto the stop and waits for its focus event; `at` is the stop the focus is on.
    bool tabTo(Session& session, const QStringList& stops, qsizetype& at, const QString& stop);
};

void TestUia::initTestCase()
{
    QVERIFY2(!windowsFolder().isEmpty() && !qEnvironmentVariableIsEmpty("WINEPREFIX"),
             "run by tests/wine/on-wine-desktop.sh, from CTest");
    QProcess version;
    version.start(kWine, {QStringLiteral("--version")});
    version.waitForFinished(30'000);
    const QString found = QString::fromLocal8Bit(version.readAllStandardOutput()).trimmed();
    const QRegularExpressionMatch major = QRegularExpression(QStringLiteral("^wine-(\\d+)\\.")).match(found);
    if (!major.hasMatch() || major.captured(1).toInt() < 10)
        KIVRA_SKIP_SUITE(qPrintable(QStringLiteral("%1 cannot serve a UI Automation client from another process "
                                                   "(Wine 8 never answers a navigation): this suite needs Wine 10 "
                                                   "or later, as Debian 13 has")
                                        .arg(found.isEmpty() ? QStringLiteral("no Wine") : found)));
    Client probe;
    const QString greeting = probe.greeting();
    if (greeting != QLatin1String("ready"))
        KIVRA_SKIP_SUITE(qPrintable(found + QStringLiteral("'s UI Automation: ") + greeting));
}

bool TestUia::start(Session& session, const QStringList& program, const QString& title)
{
    QStringList arguments = program;
    arguments[0] = windowsFolder() + QLatin1Char('/') + arguments[0];
    session.program = std::make_unique<Program>(arguments);
    session.client = std::make_unique<Client>();
    if (session.client->greeting() != QLatin1String("ready"))
        return false;
    session.client->send(QStringLiteral("attach ") + title);
    if (session.client->answer() != QStringLiteral("attached"))
        return false;
    (void)QTest::qWaitFor(
        [&] {
            session.window = xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"}).section('\n', 0, 0);
            return !session.window.isEmpty();
        },
        30'000);
    xdotool({"windowactivate", "--sync", session.window});
    return !session.window.isEmpty();
}

bool TestUia::tabTo(Session& session, const QStringList& stops, qsizetype& at, const QString& stop)
{
    const qsizetype target = stops.indexOf(stop);
    if (target < 0)
        return false;
    const qsizetype presses = (target - at + stops.size()) % stops.size();
    if (presses > 0) {
        session.client->dropEvents();
        xdotool(QStringList{"key", "--delay", "60"} + QStringList(presses, QStringLiteral("Tab")));
        if (!session.client->event(kFocusChanged, [&](const Element& e) { return lastName(e.id) == stop; }))
            return false;
    }
    at = target;
    return true;
}

void TestUia::treeMatchesTheWindow_data()
{
    QTest::addColumn<bool>("tools");
    QTest::addColumn<int>("tickets"); // in each list of the tools window, by long_lists
    QTest::newRow("tools") << true << 0;
    QTest::newRow("checker") << false << 0;
    // More lines than the lists show: those out of view are in the tree too.
    QTest::newRow("tools, 30 tickets") << true << 30;
}

void TestUia::tabAndCommands_data()
{
    QTest::addColumn<bool>("tools");
    QTest::newRow("tools") << true;
    QTest::newRow("checker") << false;
}

// Every control has its name and control type, and nothing else is offered: no
// unnamed element (a group without a name was the lines' own), nothing unknown.
void TestUia::treeMatchesTheWindow()
{
    QFETCH(bool, tools);
    QFETCH(int, tickets);
    const std::map<QString, Element> expected
        = tools ? expectedTree<ToolsWindow>(tickets) : expectedTree<CheckerWindow>();
    Session session;
    QVERIFY(start(session,
                  tickets > 0 ? QStringList{"checks/long_lists.exe", QString::number(tickets)}
                              : QStringList{tools ? "Kivra/Kivra Tools.exe" : "Kivra/Kivra Number Checker.exe"},
                  tools ? ToolsWindow::kTitle : CheckerWindow::kCaption));
    session.client->send(QStringLiteral("tree"));
    std::map<QString, Element> got;
    QString window; // the window's own id
    QString list;   // the list the lines that follow are of: the tree comes depth first
    int row = 0;
    for (;;) {
        const std::optional<QString> line = session.client->answer();
        QVERIFY2(line, "the tree never came");
        if (line->startsWith(QLatin1String("end "))) {
            qInfo("The tree, %d elements: %s ms", int(got.size()), qPrintable(line->section(' ', 2, 2)));
            break;
        }
        QVERIFY2(line->startsWith(QLatin1String("element\t")), qPrintable(*line));
        Element e = elementFrom(line->split(QLatin1Char('\t')).mid(1));
        QVERIFY2(!e.name.isEmpty(), qPrintable(QStringLiteral("an element without a name: ") + *line));
        if (e.type == kWindow) {
            QCOMPARE(e.name, tools ? ToolsWindow::kTitle : CheckerWindow::kCaption);
            window = e.id;
            continue;
        }
        // From Qt 6.8 an id begins with the window's own (the application's and the
        // window's class): the ids are compared from the window on.
        if (!window.isEmpty() && e.id.startsWith(window + QLatin1Char('.')))
            e.id.remove(0, window.size() + 1);
        if (e.type == kList) {
            list = e.id;
            row = 0;
        }
        const QString key = e.type == kListItem ? lineKey(list, row++) : e.id;
        QVERIFY2(got.emplace(key, e).second, qPrintable(QStringLiteral("two elements of the id ") + key));
    }
    for (const auto& [id, want] : expected) {
        const auto it = got.find(id);
        QVERIFY2(it != got.end(), qPrintable(QStringLiteral("not offered: %1 \"%2\"").arg(id, want.name)));
        QVERIFY2(want.type > 0, qPrintable(QStringLiteral("%1: a role with no control type here").arg(id)));
        QCOMPARE(it->second.type, want.type);
        QCOMPARE(it->second.name, want.name);
        QCOMPARE(it->second.description, want.description);
    }
    for (const auto& [id, e] : got)
        QVERIFY2(expected.count(id),
                 qPrintable(QStringLiteral("offered, not in the window: %1 \"%2\"").arg(id, e.name)));
}

void TestUia::everyTabStopTellsItsFocus_data()
{
    tabAndCommands_data();
}

// From wherever the focus starts, each Tab's focus event names the next stop, round
// the whole window.
void TestUia::everyTabStopTellsItsFocus()
{
    QFETCH(bool, tools);
    const QStringList stops = tools ? tabStops<ToolsWindow>() : tabStops<CheckerWindow>();
    QVERIFY(stops.size() > 10);
    Session session;
    QVERIFY(start(session, {tools ? "Kivra/Kivra Tools.exe" : "Kivra/Kivra Number Checker.exe"},
                  tools ? ToolsWindow::kTitle : CheckerWindow::kCaption));
    session.client->dropEvents();
    // The first Tab from wherever the focus stands.
    xdotool({"key", "Tab"});
    std::optional<Event> first = session.client->event(kFocusChanged);
    QVERIFY2(first, "no focus event for the first Tab");
    qsizetype at = stops.indexOf(lastName(first->element.id));
    QVERIFY2(at >= 0, qPrintable(QStringLiteral("the first Tab reached ") + first->element.id));
    for (qsizetype i = 1; i <= stops.size(); ++i) {
        xdotool({"key", "Tab"});
        const QString next = stops[(at + i) % stops.size()];
        const std::optional<Event> e = session.client->event(kFocusChanged);
        QVERIFY2(e, qPrintable(QStringLiteral("Tab %1: no focus event, %2 expected").arg(i).arg(next)));
        QCOMPARE(lastName(e->element.id), next);
        QVERIFY(!e->element.name.isEmpty());
    }
}

void TestUia::everyCommandTellsItsOutcome_data()
{
    tabAndCommands_data();
}

// Each command of the window, reached by Tab and pressed by the space bar, raises
// the live region's event with the text the same command tells in the same window
// built here (Orca's on Linux); the Clear List question answered by its buttons'
// letters.
void TestUia::everyCommandTellsItsOutcome()
{
    QFETCH(bool, tools);
    struct Step {
        const char* button;
        std::optional<bool> answer; // to the question it asks
    };
    std::vector<Step> steps = {
        {"Command2", {}},                   // Add
        {"Command2", {}}, {"Command1", {}}, // Manual Check
        {"Command3", {}},                   // Auto Check
        {"Command1", {}},                   // past the end
    };
    if (tools)
        steps.insert(steps.end(), {
                                      {"Command5", false}, // Clear List, No
                                      {"Command4", {}},    // Remove, the line the checks stopped on
                                      {"Command4", {}},    // none selected
                                      {"Command5", true},
                                      {"Command9", {}}, // the results' clear list
                                      {"Command7", {}}, // Generate
                                      {"Command8", {}}, // the generator's Add
                                  });
    // What each step tells, in the window built here.
    QStringList told;
    {
        const auto run = [&](auto& t) {
            t.showActive();
            for (const Step& step : steps) {
                if (step.answer)
                    t.messages.answers.push_back(*step.answer);
                if (step.button == std::string_view("Command7")) { // three runs of the draw
                    t.random.push(0.5);
                    for (int run = 1; run <= 3; ++run)
                        t.random.pushDrawing({40 + run, 10 + run, run, 30 + run, 20 + run, 49 - run});
                }
                t.window.template findChild<QPushButton*>(QLatin1String(step.button))->click();
                told << t.window.template findChild<Announcer*>()->message();
            }
        };
        if (tools) {
            Harness<ToolsWindow> t;
            run(t);
        } else {
            Harness<CheckerWindow> t;
            run(t);
        }
    }
    const QStringList stops = tools ? tabStops<ToolsWindow>() : tabStops<CheckerWindow>();
    Session session;
    QVERIFY(start(session, {tools ? "Kivra/Kivra Tools.exe" : "Kivra/Kivra Number Checker.exe"},
                  tools ? ToolsWindow::kTitle : CheckerWindow::kCaption));
    session.client->dropEvents();
    xdotool({"key", "Tab"});
    const std::optional<Event> first = session.client->event(kFocusChanged);
    QVERIFY(first);
    qsizetype at = stops.indexOf(lastName(first->element.id));
    QVERIFY(at >= 0);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        // The draw is the system's own there: its numbers differ, not their form.
        const bool drawn = told[qsizetype(i)].startsWith(QLatin1String("drawn: "));
        const QRegularExpression pattern(
            drawn ? QStringLiteral("^drawn: \\d+ \\d+ \\d+ \\d+ \\d+ \\d+$")
                  : QStringLiteral("^%1$").arg(QRegularExpression::escape(told[qsizetype(i)])));
        const QByteArray what = QByteArray(step.button) + ", step " + QByteArray::number(qsizetype(i) + 1) + ": \""
                                + told[qsizetype(i)].toUtf8() + '"';
        QVERIFY2(tabTo(session, stops, at, QLatin1String(step.button)), what + ": not reached by Tab");
        session.client->dropEvents();
        xdotool({"key", "space"});
        if (step.answer) {
            // The question's button takes the focus; its letter answers.
            QVERIFY2(session.client->event(kFocusChanged, [](const Element& e) { return e.type == kButton; }),
                     what + ": no question");
            xdotool({"key", *step.answer ? "y" : "n"});
        }
        const std::optional<Event> e = session.client->event(kLiveRegionChanged);
        QVERIFY2(e, what + ": no live region event");
        QVERIFY2(pattern.match(e->element.name).hasMatch(), what + ": told \"" + e->element.name.toUtf8() + '"');
        QCOMPARE(e->element.type, kText);
        QCOMPARE(e->element.liveSetting, QString::number(kPolite));
        if (step.answer) // back in the window, where the focus was
            QVERIFY(
                session.client->event(kFocusChanged, [&](const Element& f) { return lastName(f.id) == step.button; }));
    }
}

// A tools window with 100,000 tickets in each list: the list tells its count as the
// focus reaches it, End reaches the last line with its place, Home the first, each
// line selected as it is reached; how long each answer took is printed.
void TestUia::longListsAreCountedAndPlaced()
{
    const QStringList stops = tabStops<ToolsWindow>();
    Session session;
    QVERIFY(start(session, {"checks/long_lists.exe", "100000"}, ToolsWindow::kTitle));
    session.client->dropEvents();
    xdotool({"key", "Tab"});
    const std::optional<Event> first = session.client->event(kFocusChanged, 60'000);
    QVERIFY(first);
    qsizetype at = stops.indexOf(lastName(first->element.id));
    QVERIFY(at >= 0);
    const qsizetype list = stops.indexOf(QStringLiteral("List1"));
    QVERIFY(tabTo(session, stops, at, stops[(list - 1 + stops.size()) % stops.size()]));

    struct Key {
        const char* key;
        int type;
        const char* description;
        const char* name; // a pattern, or nullptr
    };
    const Key keys[] = {
        {"Tab", kList, "100000 lines, none selected", "Your numbers"},
        {"End", kListItem, "line 100000 of 100000", "\\d+ \\d+ 3 4 \\d+ 49"},
        {"Home", kListItem, "line 1 of 100000", "1 2 3 4 5 49"},
        {"Down", kListItem, "line 2 of 100000", "2 3 3 4 6 49"},
    };
    for (const Key& key : keys) {
        session.client->dropEvents();
        QElapsedTimer timer;
        timer.start();
        xdotool({"key", key.key});
        const std::optional<Event> e = session.client->event(
            kFocusChanged, [&](const Element& got) { return got.description == QLatin1String(key.description); },
            120'000);
        QVERIFY2(e, qPrintable(QStringLiteral("%1: no focus event told \"%2\"").arg(key.key, key.description)));
        qInfo("%s: \"%s\", \"%s\" in %lld ms", key.key, qPrintable(e->element.name), qPrintable(e->element.description),
              timer.elapsed());
        QCOMPARE(e->element.type, key.type);
        QVERIFY2(
            QRegularExpression(QStringLiteral("^%1$").arg(QLatin1String(key.name))).match(e->element.name).hasMatch(),
            qPrintable(e->element.name));
        if (key.type == kListItem)
            QVERIFY2(session.client->event(
                         kElementSelected,
                         [&](const Element& got) { return got.description == QLatin1String(key.description); }),
                     "the line reached was not told as selected");
    }
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TestUia test;
    return kivra::testing::suiteStatus(QTest::qExec(&test, argc, argv));
}

#include "tst_uia.moc"
