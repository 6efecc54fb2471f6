// SPDX-License-Identifier: MIT
// Prints, after the usual table, each figure beside its baseline from the same run,
// as a ratio, in lines that scripts/bench.sh gathers into one table.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct Comparison {
    std::string name;          // the benchmark, by its full name as the table shows it
    std::string baseline;      // the benchmark it is read against
    bool perItem = false;      // compare time per item rather than per iteration
    std::string label;         // the figure in the README's words
    std::string baselineLabel; // the baseline in the README's words
    double target = 0;         // the ratio it must stay within; 0 where none is set
    // Where set, this benchmark's time is taken from the figure's before the ratio: the
    // part of a command that a short list's same command does not have.
    std::string less = {};
};

struct Figure {
    std::string name;    // the benchmark
    std::string counter; // one of its counters, shown as it stands
    std::string label;   // the figure in the README's words
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::vector<Comparison> comparisons, std::vector<Figure> figures)
        : comparisons_(std::move(comparisons))
        , figures_(std::move(figures))
    { }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs) {
            // Where a benchmark ran several times, its median run; else its one run.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && run.run_type != Run::RT_Iteration)
                continue;
            Seen& seen = seen_[run.run_name.str()];
            if (!median && seen.median)
                continue;
            seen.median = median;
            seen.seconds = run.GetAdjustedRealTime() * multiplier(run.time_unit);
            const auto items = run.counters.find("items_per_second");
            seen.perItem = items != run.counters.end() && items->second.value > 0 ? 1 / items->second.value : 0;
            for (const auto& [name, counter] : run.counters)
                seen.counters[name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n#ratios %s|%s|%s|%s|%s|%s\n", "figure", "measured", "baseline, same run", "ratio", "target",
                    "met");
        for (const auto& c : comparisons_) {
            const auto a = seen_.find(c.name);
            const auto b = seen_.find(c.baseline);
            const auto l = c.less.empty() ? seen_.end() : seen_.find(c.less);
            if (a == seen_.end() || b == seen_.end() || (!c.less.empty() && l == seen_.end()))
                continue; // filtered out of this run
            const auto timeOf = [&c](const Seen& seen) { return c.perItem ? seen.perItem : seen.seconds; };
            const double x = timeOf(a->second) - (l == seen_.end() ? 0 : timeOf(l->second));
            const double y = timeOf(b->second);
            if (y <= 0)
                continue;
            const std::string label = !c.label.empty() ? c.label : c.perItem ? c.name + " per item" : c.name;
            const std::string baseline = !c.baselineLabel.empty() ? c.baselineLabel : c.baseline;
            const std::string target = c.target > 0 ? "within " + fixed(c.target) + "x" : "";
            const std::string met = c.target > 0 ? (x / y <= c.target ? "yes" : "NO") : "";
            std::printf("#ratios %s|%s|%s, %s|%sx|%s|%s\n", label.c_str(), human(x).c_str(), baseline.c_str(),
                        human(y).c_str(), fixed(x / y).c_str(), target.c_str(), met.c_str());
        }
        for (const auto& f : figures_) {
            const auto a = seen_.find(f.name);
            if (a == seen_.end() || !a->second.counters.count(f.counter))
                continue;
            std::printf("#ratios %s|%s||||\n", f.label.c_str(), fixed(a->second.counters.at(f.counter)).c_str());
        }
    }

private:
    struct Seen {
        bool median = false;
        double seconds = 0;
        double perItem = 0;
        std::map<std::string, double> counters;
    };

    static double multiplier(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond: return 1e-9;
        case benchmark::kMicrosecond: return 1e-6;
        case benchmark::kMillisecond: return 1e-3;
        case benchmark::kSecond: return 1;
        }
        return 1;
    }

    static std::string fixed(double value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value);
        return text;
    }

    static std::string human(double seconds)
    {
        char text[32];
        if (seconds >= 1)
            std::snprintf(text, sizeof text, "%.2f s", seconds);
        else if (seconds >= 1e-3)
            std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
        else if (seconds >= 1e-6)
            std::snprintf(text, sizeof text, "%.1f \u00b5s", seconds * 1e6);
        else
            std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
        return text;
    }

    std::vector<Comparison> comparisons_;
    std::vector<Figure> figures_;
    std::map<std::string, Seen> seen_;
};

// How a benchmark binary runs its benchmarks unless told otherwise on its command
// line: each several times, the runs of all of them shuffled together, and its
// median run read, so that a figure and its baseline meet the same changes in the
// machine's speed, which on a shared machine are large and last seconds. Short
// runs, many of them, spread each benchmark over the whole time.
struct Repetitions {
    int count = 7;
    double minSeconds = 0; // 0: Google Benchmark's own
};

// main() for a benchmark binary whose figures are read against baselines.
inline int runWithRatios(int argc, char** argv, std::vector<Comparison> comparisons, std::vector<Figure> figures = {},
                         Repetitions repetitions = {})
{
    std::vector<std::string> added;
    const auto given = [&](const char* option) {
        for (int i = 1; i < argc; ++i)
            if (std::string(argv[i]).starts_with(option))
                return true;
        return false;
    };
    if (!given("--benchmark_repetitions")) {
        added.push_back("--benchmark_repetitions=" + std::to_string(repetitions.count));
        if (!given("--benchmark_enable_random_interleaving"))
            added.emplace_back("--benchmark_enable_random_interleaving=true");
        if (!given("--benchmark_report_aggregates_only"))
            added.emplace_back("--benchmark_report_aggregates_only=true");
        if (repetitions.minSeconds > 0 && !given("--benchmark_min_time"))
            added.push_back("--benchmark_min_time=" + std::to_string(repetitions.minSeconds));
    }
    std::vector<char*> arguments(argv, argv + argc);
    for (std::string& option : added)
        arguments.push_back(option.data());
    argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    argv = arguments.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(std::move(comparisons), std::move(figures));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
