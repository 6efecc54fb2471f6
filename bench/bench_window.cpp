// SPDX-License-Identifier: MIT
// Auto Check in the real windows against the same walk on the core alone, and
// what a ticket costs in the ticket list.
#include "checkerwindow.h"
#include "listbox.h"
#include "qtservices.h"
#include "random.h"
#include "ratioreporter.h"
#include "ticket.h"
#include "tickets.h"
#include "toolswindow.h"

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

// The same walk on the lines alone: split, count, and the result line from three on.
void BM_CoreWalk(benchmark::State& state)
{
    const auto& lines = ticketLines(static_cast<std::size_t>(state.range(0)));
    const kivra::NumberTexts winning = {"1", "2", "3", "4", "5", "6"};
    for (auto _ : state) {
        std::vector<std::string> results;
        kivra::NumberTexts numbers;
        for (const auto& line : lines) {
            numbers = kivra::ParseTicketLine(line);
            const int count = kivra::CountMatches(numbers, winning);
            if (count >= kivra::kReportThreshold)
                results.push_back(kivra::FormatResultLine(line, count));
        }
        benchmark::DoNotOptimize(results.data());
        benchmark::DoNotOptimize(numbers);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CoreWalk)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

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
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char* size : {"10000", "100000", "1000000"})
        for (const char* window : {"kivra::ToolsWindow", "kivra::CheckerWindow"})
            pairs.emplace_back(std::string("BM_AutoCheck<") + window + ">/" + size,
                               std::string("BM_CoreWalk/") + size);
    return runWithRatios(argc, argv, pairs);
}
