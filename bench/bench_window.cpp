// SPDX-License-Identifier: MIT
// Auto Check in the real windows against the same walk on the core alone, and
// what a ticket costs in the ticket list.
#include "platform/qtservices.h"
#include "random.h"
#include "ratioreporter.h"
#include "ticket.h"
#include "tickets.h"
#include "widgets/listbox.h"
#include "windows/checkerwindow.h"
#include "windows/toolswindow.h"

#include <QApplication>
#include <QLineEdit>

#include <malloc.h>

#include <map>
#include <memory>

namespace {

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

template <class Window>
std::unique_ptr<Window> windowWith(Services& services, std::size_t tickets)
{
    auto window = std::make_unique<Window>(kivra::Services{services.messages, services.random, services.opener});
    window->List1->lines().clear();
    for (const auto& line : ticketLines(tickets))
        window->List1->lines().append(line);
    window->show();
    QApplication::processEvents();
    return window;
}

template <class Window>
void BM_AutoCheck(benchmark::State& state)
{
    const auto tickets = static_cast<std::size_t>(state.range(0));
    Services services;
    auto window = windowWith<Window>(services, tickets);
    for (auto _ : state) {
        state.PauseTiming();
        window->List1->setListIndex(-1);
        window->List2->lines().clear();
        state.ResumeTiming();
        window->Command3_Click();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["results"] = static_cast<double>(window->List2->lines().size());
}
BENCHMARK_TEMPLATE(BM_AutoCheck, kivra::ToolsWindow)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_AutoCheck, kivra::CheckerWindow)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The same walk on the lines alone: the core's walk, which the windows call.
void BM_CoreWalk(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    const kivra::Lines tickets = asLines(ticketLines(count));
    const kivra::WinningNumbers winning(kWinning);
    for (auto _ : state) {
        const auto done = kivra::CheckLines(tickets, 0, count, winning);
        benchmark::DoNotOptimize(done.results.text().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CoreWalk)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The list commands on a long list against the same command on a short one. Each
// includes the events it leaves for the view (its layout and repaint), as a click does.
void BM_AddTicket(benchmark::State& state)
{
    Services services;
    auto window = windowWith<kivra::ToolsWindow>(services, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        window->Command2_Click();
        QApplication::processEvents();
        state.PauseTiming();
        window->List1->lines().removeAt(static_cast<std::ptrdiff_t>(window->List1->lines().size()) - 1);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddTicket)->Arg(10)->Arg(100)->Arg(1'000'000);

void BM_RemoveMiddle(benchmark::State& state)
{
    const auto tickets = static_cast<std::size_t>(state.range(0));
    Services services;
    auto window = windowWith<kivra::ToolsWindow>(services, tickets);
    const std::string line = ticketLines(tickets)[tickets / 2];
    for (auto _ : state) {
        state.PauseTiming();
        window->List1->setListIndex(static_cast<int>(tickets / 2));
        state.ResumeTiming();
        window->Command4_Click();
        QApplication::processEvents();
        state.PauseTiming();
        window->List1->lines().append(line);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RemoveMiddle)->Arg(10)->Arg(100)->Arg(1'000'000);

// What removing a middle line must move at the least: the text and the line ends after it.
void BM_MoveMiddle(benchmark::State& state)
{
    const auto& lines = ticketLines(static_cast<std::size_t>(state.range(0)));
    kivra::Lines kept = asLines(lines);
    const std::size_t middle = lines.size() / 2;
    for (auto _ : state) {
        kept.erase(middle);
        state.PauseTiming();
        kept.append(lines[middle]);
        state.ResumeTiming();
        benchmark::DoNotOptimize(kept.text().data());
    }
}
BENCHMARK(BM_MoveMiddle)->Arg(1'000'000);

void BM_ManualCheck(benchmark::State& state)
{
    const auto tickets = static_cast<std::size_t>(state.range(0));
    Services services;
    auto window = windowWith<kivra::ToolsWindow>(services, tickets);
    const int start = static_cast<int>(tickets / 2) - 1;
    window->List1->setListIndex(start);
    for (auto _ : state) {
        window->Command1_Click();
        QApplication::processEvents();
        if (window->List1->listIndex() + 1 >= static_cast<int>(tickets)) {
            state.PauseTiming();
            window->List1->setListIndex(start);
            window->List2->lines().clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ManualCheck)->Arg(10)->Arg(100)->Arg(1'000'000);

// Heap bytes per ticket in a shown window's list, beyond the ticket's own text.
void BM_TicketListMemory(benchmark::State& state)
{
    const auto tickets = static_cast<std::size_t>(state.range(0));
    const auto& lines = ticketLines(tickets);
    std::size_t text = 0;
    for (const auto& line : lines)
        text += line.size();
    double perTicket = 0;
    for (auto _ : state) {
        Services services;
        auto window = windowWith<kivra::ToolsWindow>(services, 0);
        malloc_trim(0);
        const auto before = mallinfo2().uordblks;
        for (const auto& line : lines)
            window->List1->lines().append(line);
        window->List1->setListIndex(static_cast<int>(tickets - 1));
        QApplication::processEvents();
        const auto after = mallinfo2().uordblks;
        perTicket = (static_cast<double>(after) - static_cast<double>(before) - static_cast<double>(text))
            / static_cast<double>(tickets);
    }
    state.counters["bytes_beyond_text_per_ticket"] = perTicket;
}
BENCHMARK(BM_TicketListMemory)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<Comparison> comparisons;
    for (const auto& [window, name] : {std::pair{"kivra::ToolsWindow", "tools"}, {"kivra::CheckerWindow", "checker"}}) {
        const std::string autoCheck = "BM_AutoCheck<" + std::string(window) + ">/";
        for (const auto& [size, tickets] : {std::pair{"10000", "10,000"}, {"100000", "100,000"}, {"1000000", "1,000,000"}})
            comparisons.push_back({autoCheck + size, std::string("BM_CoreWalk/") + size, false,
                                   "Auto Check, " + std::string(tickets) + " tickets, " + name + " window",
                                   "the core's walk alone"});
        // The same time per ticket at every size: the walk grows linearly.
        comparisons.push_back({autoCheck + "1000000", autoCheck + "10000", true,
                               std::string("Auto Check per ticket, 1,000,000 tickets, ") + name + " window",
                               "the same on 10,000"});
    }
    // Against ten lines as asked, and against a hundred: from there on the list shows a
    // full page of rows and a scroll bar, so that what is left is the list's size alone.
    for (const auto& [command, words] : {std::pair{"BM_AddTicket", "Add"}, {"BM_RemoveMiddle", "Remove a middle line"},
                                         {"BM_ManualCheck", "Manual Check step"}})
        for (const char* shortList : {"10", "100"})
            comparisons.push_back({std::string(command) + "/1000000", std::string(command) + "/" + shortList, false,
                                   std::string(words) + " on 1,000,000 tickets",
                                   std::string("the same on ") + shortList});
    comparisons.push_back({"BM_RemoveMiddle/1000000", "BM_MoveMiddle/1000000", false,
                           "Remove a middle line of 1,000,000", "moving all the bytes after it", 1.2});
    return runWithRatios(argc, argv, comparisons,
                         {{"BM_TicketListMemory/1000000/iterations:1", "bytes_beyond_text_per_ticket",
                           "bytes per ticket beyond its text, a shown list of 1,000,000"}});
}
