// SPDX-License-Identifier: MIT
// The windows' commands as a user waits for them, from a mouse press and release
// injected into Qt at the button (no input through a display server) to the window's
// repaint done, on long lists against short ones and against the core's work alone;
// and what a ticket costs in the ticket list.
#include "platform/qtservices.h"
#include "random.h"
#include "ratioreporter.h"
#include "ticket.h"
#include "tickets.h"
#include "widgets/linelistmodel.h"
#include "widgets/listbox.h"
#include "windows/checkerwindow.h"
#include "windows/toolswindow.h"

#include "../tests/windowcontrols.h"

#include <QPushButton>
#include <QSocketNotifier>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QWindow>
#include <QtTest/QTest>

#include <chrono>
#include <cstdio>

#include <malloc.h>
#include <unistd.h>

#include <map>
#include <memory>

#if defined(KIVRA_BENCH_XTEST)
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#endif

namespace {

// Benchmarks timed by hand (from the click to the repaint, or the walk alone between
// settlings) are named so by Google Benchmark.
constexpr const char* kClicked = "/manual_time";

// The same tickets for every benchmark of a size.
const std::vector<std::string>& ticketLines(std::size_t count)
{
    static std::map<std::size_t, std::vector<std::string>> made;
    auto& lines = made[count];
    if (lines.empty()) {
        lines = randomTicketLines(count, static_cast<unsigned>(count));
    }
    return lines;
}

struct Services {
    kivra::QtMessageService messages;
    kivra::StdRandomSource random;
    kivra::DesktopUrlOpener opener;
};

// The window as a user sees it before a click: what the set-up between clicks changed
// is painted now, or the click's press would paint it (Qt asks for a repaint a few
// milliseconds on, which one pass of events does not wait for).
void settle(QWidget& window)
{
    QApplication::processEvents();
    window.repaint();
    QApplication::processEvents();
}

template <class Window>
std::unique_ptr<Window> windowWith(Services& services, std::size_t tickets)
{
    auto window = std::make_unique<Window>(kivra::Services{services.messages, services.random, services.opener});
    ticketList(*window)->lines().clear();
    for (const auto& line : ticketLines(tickets))
        ticketList(*window)->lines().append(line);
    // This week's numbers as the walk alone is given them.
    for (std::size_t i = 0; i < kWinning.size(); ++i)
        winningBoxes(*window)[i]->setText(QString::fromStdString(kWinning[i]));
    window->show();
    settle(*window);
    return window;
}

// Notes when the window is asked to repaint itself: once that request has been
// handled, the window is painted and handed to the platform.
class RepaintWatch final : public QObject {
public:
    explicit RepaintWatch(QWidget* window)
        : window_(window)
    {
        window_->installEventFilter(this);
    }
    ~RepaintWatch() override { window_->removeEventFilter(this); }
    // From now on: the command has run.
    void arm() { armed_ = true; }
    [[nodiscard]] bool seen() const { return seen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (armed_ && watched == window_ && event->type() == QEvent::UpdateRequest)
            seen_ = true;
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    bool armed_ = false, seen_ = false;
};

// The seconds from start until the repaint the watch waits for is done and the display
// server has it, or the time given has passed.
double secondsToRepaint(const RepaintWatch& watch, std::chrono::steady_clock::time_point start,
                        std::chrono::seconds atMost)
{
    using Clock = std::chrono::steady_clock;
    while (!watch.seen() && Clock::now() < start + atMost)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QGuiApplication::sync();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A left-button press and release on the button, injected into its window as Qt's
// own tests inject them (no display server input), and the seconds until the repaint
// they cause is done and the display server has it.
double clickToRepaint(QWidget& window, QPushButton& button)
{
    using Clock = std::chrono::steady_clock;
    QWindow* handle = window.windowHandle();
    RepaintWatch watch(&window);
    const QPoint at = button.mapTo(&window, button.rect().center());
    // Connected after the window's own handler: the repaint after it is the one waited for.
    const QMetaObject::Connection ran
        = QObject::connect(&button, &QPushButton::clicked, &watch, [&watch] { watch.arm(); });
    const auto start = Clock::now();
    QTest::mousePress(handle, Qt::LeftButton, {}, at);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
    const double seconds = secondsToRepaint(watch, start, std::chrono::seconds(5));
    QObject::disconnect(ran);
    return seconds;
}

template <class Window>
void BM_AutoCheck(benchmark::State& state)
{
    const auto tickets = static_cast<std::size_t>(state.range(0));
    Services services;
    auto window = windowWith<Window>(services, tickets);
    for (auto _ : state) {
        ticketList(*window)->setListIndex(-1);
        resultList(*window)->lines().clear();
        settle(*window);
        state.SetIterationTime(clickToRepaint(*window, *autoCheckButton(*window)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["results"] = static_cast<double>(resultList(*window)->lines().size());
}
BENCHMARK_TEMPLATE(BM_AutoCheck, kivra::ToolsWindow)
    ->Arg(10)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_AutoCheck, kivra::CheckerWindow)
    ->Arg(10)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

#if defined(KIVRA_BENCH_XTEST)
// The benchmark's own connection to the X server the windows are on: it clicks as a
// player does, through XTest, so that the press goes through the server and Qt's
// reading of it, and it hears the server's reports of what a window's pixels changed
// (DAMAGE), so that a click is timed until the player could see its answer.
class XClicker {
public:
    XClicker()
        : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_) != 0)
            return;
        const xcb_query_extension_reply_t* test = xcb_get_extension_data(connection_, &xcb_test_id);
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (test == nullptr || test->present == 0 || damage == nullptr || damage->present == 0)
            return;
        damageNotify_ = static_cast<std::uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
        // DAMAGE answers nothing before its version is asked.
        std::free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        ready_ = true;
    }
    ~XClicker()
    {
        if (damage_ != 0)
            xcb_damage_destroy(connection_, damage_);
        xcb_disconnect(connection_);
    }
    XClicker(const XClicker&) = delete;
    XClicker& operator=(const XClicker&) = delete;

    [[nodiscard]] bool ready() const { return ready_; }
    [[nodiscard]] int socket() const { return xcb_get_file_descriptor(connection_); }

    // From now on, each change of the window's pixels is reported as it is drawn.
    void watch(xcb_window_t window)
    {
        damage_ = xcb_generate_id(connection_);
        xcb_damage_create(connection_, damage_, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(connection_);
    }
    void moveTo(QPoint global)
    {
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                            static_cast<std::int16_t>(global.x()), static_cast<std::int16_t>(global.y()), 0);
        xcb_flush(connection_);
    }
    void click()
    {
        xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection_);
    }
    // Whether a change reported since the last call lies outside `inside` (the
    // window's own coordinates); every report so far is read.
    bool changedOutside(const QRect& inside)
    {
        bool outside = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & 0x7f) == damageNotify_) {
                const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
                const QRect area(notify->area.x, notify->area.y, notify->area.width, notify->area.height);
                outside = outside || !inside.contains(area);
            }
            std::free(event);
        }
        return outside;
    }
    // Waits until the server has handled what was sent, and reads what it reported.
    void sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    xcb_damage_damage_t damage_ = 0;
    std::uint8_t damageNotify_ = 0;
    bool ready_ = false;
};

// A left click on the button through the X server, and the seconds until the server
// reports the first change of the window's pixels outside the button (the button's own
// press and release are not the answer).
double clickThroughServer(XClicker& clicker, QWidget& window, QPushButton& button)
{
    using Clock = std::chrono::steady_clock;
    const qreal scale = window.devicePixelRatioF();
    const QRect inside(QPointF(button.mapTo(&window, QPoint()) * scale).toPoint(),
                       (QSizeF(button.size()) * scale).toSize());
    clicker.moveTo(button.mapToGlobal(button.rect().center()));
    clicker.sync();
    // The pointer's arrival (the button's hover) painted, the server done with Qt's
    // drawing, and what it reported of it read before the click.
    settle(window);
    QGuiApplication::sync();
    clicker.sync();
    clicker.changedOutside(inside);
    // Waited for asleep, not by spinning: the X server may share the processor, and
    // must not wait for the benchmark's time on it to run out.
    QSocketNotifier reports(clicker.socket(), QSocketNotifier::Read);
    const auto start = Clock::now();
    clicker.click();
    while (!clicker.changedOutside(inside) && Clock::now() < start + std::chrono::seconds(5))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // What the click painted after the first change, read before the next round.
    settle(window);
    QGuiApplication::sync();
    clicker.sync();
    clicker.changedOutside(inside);
    return seconds;
}

template <class Window>
void BM_AutoCheckThroughServer(benchmark::State& state)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        state.SkipWithError("not on an X server");
        return;
    }
    XClicker clicker;
    if (!clicker.ready()) {
        state.SkipWithError("the X server has no XTest or DAMAGE");
        return;
    }
    const auto tickets = static_cast<std::size_t>(state.range(0));
    Services services;
    auto window = windowWith<Window>(services, tickets);
    clicker.watch(static_cast<xcb_window_t>(window->winId()));
    for (auto _ : state) {
        ticketList(*window)->setListIndex(-1);
        resultList(*window)->lines().clear();
        settle(*window);
        state.SetIterationTime(clickThroughServer(clicker, *window, *autoCheckButton(*window)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["results"] = static_cast<double>(resultList(*window)->lines().size());
}
BENCHMARK_TEMPLATE(BM_AutoCheckThroughServer, kivra::ToolsWindow)
    ->Arg(10)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_AutoCheckThroughServer, kivra::CheckerWindow)
    ->Arg(10)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
#endif

// The same walk alone: the core's walk over the window's own list, the same blocks in
// the same memory, as Auto Check calls it, between the same settling of the window as
// the clicks have (the repaint and the display server's copy of it take their share of
// the processor's caches).
template <class Window>
void BM_CoreWalk(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const auto count = static_cast<std::size_t>(state.range(0));
    Services services;
    auto window = windowWith<Window>(services, count);
    const kivra::LineListModel& tickets = ticketList(*window)->lines();
    const kivra::WinningNumbers winning(kWinning);
    for (auto _ : state) {
        resultList(*window)->lines().clear();
        settle(*window);
        const auto start = Clock::now();
        auto done = tickets.check(0, count, winning);
        benchmark::DoNotOptimize(done.results.data());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_TEMPLATE(BM_CoreWalk, kivra::ToolsWindow)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_CoreWalk, kivra::CheckerWindow)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The list commands on a long list against the same command on a short one, each
// from the click to the repaint done.
void BM_AddTicket(benchmark::State& state)
{
    Services services;
    auto window = windowWith<kivra::ToolsWindow>(services, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.SetIterationTime(clickToRepaint(*window, *addButton(*window)));
        ticketList(*window)->lines().removeAt(static_cast<std::ptrdiff_t>(ticketList(*window)->lines().size()) - 1);
        settle(*window);
    }
}
BENCHMARK(BM_AddTicket)->Arg(10)->Arg(100)->Arg(1'000'000)->UseManualTime();

// Remove of the middle line, clicked again and again, the line put back between.
void removeMiddle(benchmark::State& state, kivra::ToolsWindow& window, std::size_t tickets)
{
    const std::string line = ticketLines(tickets)[tickets / 2];
    for (auto _ : state) {
        ticketList(window)->setListIndex(static_cast<int>(tickets / 2));
        settle(window);
        state.SetIterationTime(clickToRepaint(window, *removeButton(window)));
        ticketList(window)->lines().append(line);
    }
}

void BM_RemoveMiddle(benchmark::State& state)
{
    const auto tickets = static_cast<std::size_t>(state.range(0));
    Services services;
    removeMiddle(state, *windowWith<kivra::ToolsWindow>(services, tickets), tickets);
}
BENCHMARK(BM_RemoveMiddle)->Arg(10)->Arg(100)->Arg(1'000'000)->UseManualTime();

void BM_ManualCheck(benchmark::State& state)
{
    const auto tickets = static_cast<std::size_t>(state.range(0));
    Services services;
    auto window = windowWith<kivra::ToolsWindow>(services, tickets);
    const int start = static_cast<int>(tickets / 2) - 1;
    ticketList(*window)->setListIndex(start);
    for (auto _ : state) {
        state.SetIterationTime(clickToRepaint(*window, *manualCheckButton(*window)));
        if (ticketList(*window)->listIndex() + 1 >= static_cast<int>(tickets)) {
            ticketList(*window)->setListIndex(start);
            resultList(*window)->lines().clear();
            settle(*window);
        }
    }
}
BENCHMARK(BM_ManualCheck)->Arg(10)->Arg(100)->Arg(1'000'000)->UseManualTime();

// Resident bytes of the process, from the kernel's count of its pages.
double residentBytes()
{
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// What a ticket costs in a shown window's list beyond its own text: on the heap, and
// resident (the tickets' own copies made before, the freed heap given back).
void BM_TicketListMemory(benchmark::State& state)
{
    const auto tickets = static_cast<std::size_t>(state.range(0));
    const auto& lines = ticketLines(tickets);
    std::size_t text = 0;
    for (const auto& line : lines)
        text += line.size();
    const auto perTicket = [&](double before, double after) {
        return (after - before - static_cast<double>(text)) / static_cast<double>(tickets);
    };
    double heap = 0, resident = 0;
    for (auto _ : state) {
        Services services;
        auto window = windowWith<kivra::ToolsWindow>(services, 0);
        malloc_trim(0);
        const auto heapBefore = static_cast<double>(mallinfo2().uordblks);
        const double residentBefore = residentBytes();
        for (const auto& line : lines)
            ticketList(*window)->lines().append(line);
        ticketList(*window)->setListIndex(static_cast<int>(tickets - 1));
        QApplication::processEvents();
        heap = perTicket(heapBefore, static_cast<double>(mallinfo2().uordblks));
        malloc_trim(0);
        resident = perTicket(residentBefore, residentBytes());
    }
    state.counters["bytes_beyond_text_per_ticket"] = heap;
    state.counters["resident_bytes_beyond_text_per_ticket"] = resident;
}
BENCHMARK(BM_TicketListMemory)->Arg(1'000'000)->Arg(10'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A screen reader that has read every line of the list once, as one walking it does.
std::size_t readEveryLine(kivra::ListBox& list)
{
    malloc_trim(0);
    const auto before = mallinfo2().uordblks;
    QAccessibleInterface* lines = QAccessible::queryAccessibleInterface(&list);
    for (int row = 0; row < lines->childCount(); ++row)
        benchmark::DoNotOptimize(lines->child(row));
    malloc_trim(0);
    const auto after = mallinfo2().uordblks;
    return after > before ? after - before : 0;
}

// Remove and Clear List on a list whose every line a screen reader has read, against
// the same commands with no screen reader; and the memory the reading keeps.
void BM_RemoveMiddleRead(benchmark::State& state)
{
    const auto tickets = static_cast<std::size_t>(state.range(0));
    Services services;
    auto window = windowWith<kivra::ToolsWindow>(services, tickets);
    state.counters["MB_kept"] = static_cast<double>(readEveryLine(*ticketList(*window))) / 1e6;
    removeMiddle(state, *window, tickets);
}
BENCHMARK(BM_RemoveMiddleRead)->Arg(1'000'000)->UseManualTime();

// Clear List, its question answered Yes at once.
class AnswerYes final : public kivra::MessageService {
public:
    void warn(QWidget*, const QString&, const QString&) override { }
    bool ask(QWidget*, const QString&, const QString&) override { return true; }
};

template <bool kRead>
void BM_ClearList(benchmark::State& state)
{
    const auto tickets = static_cast<std::size_t>(state.range(0));
    Services services;
    AnswerYes yes;
    kivra::ToolsWindow window(kivra::Services{yes, services.random, services.opener});
    window.show();
    for (auto _ : state) {
        for (const auto& line : ticketLines(tickets))
            ticketList(window)->lines().append(line);
        settle(window);
        if (kRead)
            readEveryLine(*ticketList(window));
        state.SetIterationTime(clickToRepaint(window, *clearListButton(window)));
    }
}
BENCHMARK_TEMPLATE(BM_ClearList, false)->Arg(1'000'000)->Iterations(3)->UseManualTime();
BENCHMARK_TEMPLATE(BM_ClearList, true)->Arg(1'000'000)->Iterations(3)->UseManualTime();

// Shift+Insert in a box, through its window as the platform hands keys to Qt, and the
// seconds until the repaint the paste causes is done and the display server has it.
double pasteToRepaint(QWidget& window, QLineEdit& box)
{
    using Clock = std::chrono::steady_clock;
    RepaintWatch watch(&window);
    const QMetaObject::Connection pasted
        = QObject::connect(&box, &QLineEdit::textChanged, &watch, [&watch] { watch.arm(); });
    const auto start = Clock::now();
    QTest::keyPress(window.windowHandle(), Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyRelease(window.windowHandle(), Qt::Key_Insert, Qt::ShiftModifier);
    const double seconds = secondsToRepaint(watch, start, std::chrono::seconds(20));
    QObject::disconnect(pasted);
    return seconds;
}

// A paste into a winning box from a clipboard of this many characters: "7" alone, or
// lines of "7" as a copied column of numbers brings them.
void BM_Paste(benchmark::State& state)
{
    Services services;
    auto window = windowWith<kivra::ToolsWindow>(services, 10);
    const auto size = static_cast<qsizetype>(state.range(0));
    QString text = QStringLiteral("7");
    if (size > 1)
        text = QStringLiteral("7\n").repeated(size / 2);
    QApplication::clipboard()->setText(text);
    window->activateWindow();
    winningBoxes(*window)[0]->setFocus();
    for (auto _ : state) {
        winningBoxes(*window)[0]->clear();
        settle(*window);
        state.SetIterationTime(pasteToRepaint(*window, *winningBoxes(*window)[0]));
    }
    if (winningBoxes(*window)[0]->text().isEmpty())
        state.SkipWithError("nothing was pasted");
}
BENCHMARK(BM_Paste)->Arg(1)->Arg(1'000'000)->Arg(100'000'000)->UseManualTime();
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<Comparison> comparisons;
    for (const auto& [window, name] : {std::pair{"kivra::ToolsWindow", "tools"}, {"kivra::CheckerWindow", "checker"}}) {
        const std::string autoCheck = "BM_AutoCheck<" + std::string(window) + ">/";
        // The window's own part of the click: the click on N tickets less the same click
        // on ten, against the walk over the same blocks; and beside it the whole click.
        for (const auto& [size, tickets] : {std::pair{"1000000", "1,000,000"}, {"10000000", "10,000,000"}}) {
            const std::string walk = "BM_CoreWalk<" + std::string(window) + ">/" + size + kClicked;
            comparisons.push_back({autoCheck + size + kClicked, walk, false,
                                   "Auto Check, the window's own part, " + std::string(tickets) + " tickets, " + name
                                       + " window (click to repaint, less the same click on 10 tickets)",
                                   "the core's walk alone over the same list's blocks", 1.25,
                                   autoCheck + "10" + kClicked});
            comparisons.push_back(
                {autoCheck + size + kClicked, walk, false,
                 "Auto Check, the whole click, " + std::string(tickets) + " tickets, " + name + " window",
                 "the core's walk alone over the same list's blocks"});
            // The same clicked through the X server, until it reports the first change
            // outside the button.
            const std::string server = "BM_AutoCheckThroughServer<" + std::string(window) + ">/";
            comparisons.push_back(
                {server + size + kClicked, walk, false,
                 "Auto Check through the X server, the window's own part, " + std::string(tickets) + " tickets, " + name
                     + " window (XTest click to the first damage outside the button, less the "
                       "same on 10 tickets)",
                 "the core's walk alone over the same list's blocks", 1.25, server + "10" + kClicked});
            comparisons.push_back({server + size + kClicked, walk, false,
                                   "Auto Check through the X server, the whole click, " + std::string(tickets)
                                       + " tickets, " + name + " window",
                                   "the core's walk alone over the same list's blocks"});
        }
    }
    // Against ten lines as asked, and against a hundred: from there on the list shows a
    // full page of rows and a scroll bar, so that what is left is the list's size alone.
    for (const auto& [command, words] : {std::pair{"BM_AddTicket", "Add"},
                                         {"BM_RemoveMiddle", "Remove a middle line"},
                                         {"BM_ManualCheck", "Manual Check step"}})
        for (const char* shortList : {"10", "100"})
            comparisons.push_back(
                {std::string(command) + "/1000000" + kClicked, std::string(command) + "/" + shortList + kClicked, false,
                 std::string(words) + " on 1,000,000 tickets", std::string("the same on ") + shortList});
    comparisons.push_back({std::string("BM_RemoveMiddleRead/1000000") + kClicked,
                           std::string("BM_RemoveMiddle/1000000") + kClicked, false,
                           "Remove a middle line of 1,000,000 a screen reader has read", "the same unread", 2});
    comparisons.push_back({std::string("BM_ClearList<true>/1000000/iterations:3") + kClicked,
                           std::string("BM_ClearList<false>/1000000/iterations:3") + kClicked, false,
                           "Clear List of 1,000,000 a screen reader has read", "the same unread", 2});
    for (const auto& [size, words] : {std::pair{"1000000", "1 MB"}, {"100000000", "100 MB"}})
        comparisons.push_back({std::string("BM_Paste/") + size + kClicked, std::string("BM_Paste/1") + kClicked, false,
                               std::string("Shift+Insert from a ") + words + " clipboard", "the same paste of \"7\"",
                               2});
    return runWithRatios(argc, argv, comparisons,
                         {{"BM_TicketListMemory/1000000/iterations:1", "bytes_beyond_text_per_ticket",
                           "heap bytes per ticket beyond its text, a shown list of 1,000,000, glibc's count after "
                           "malloc_trim (target: at most 8)"},
                          {"BM_TicketListMemory/1000000/iterations:1", "resident_bytes_beyond_text_per_ticket",
                           "resident bytes per ticket beyond its text, a shown list of 1,000,000, freed heap given "
                           "back by malloc_trim before and after (target: at most 8)"},
                          {"BM_TicketListMemory/10000000/iterations:1", "resident_bytes_beyond_text_per_ticket",
                           "resident bytes per ticket beyond its text, a shown list of 10,000,000, freed heap given "
                           "back by malloc_trim before and after (target: at most 8)"},
                          {std::string("BM_RemoveMiddleRead/1000000") + kClicked, "MB_kept",
                           "MB a screen reader's reading of 1,000,000 lines keeps (target: within 10)"}});
}
