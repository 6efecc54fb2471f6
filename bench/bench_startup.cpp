// SPDX-License-Identifier: MIT
// Starts like a program, shows its window and ends once its first frame is painted:
// the process that scripts/bench.sh times and measures.
//   bench_startup tools | checker
//       (with KIVRA_CLOSE_AFTER_FIRST_FRAME set, the window is closed as a user closes it)
//   bench_startup --alternate RUNS MODE...   starts each MODE in turn, RUNS rounds,
//       and prints for each the medians of: exec to the first frame (timed in the
//       process), the whole process (wall clock), its user CPU, and its peak memory
// The programs start as their main() starts them. A MODE of plain-, text- or bare-
// and a program's name starts the baseline program beside this one (startup_baseline,
// which links no window code of ours) for that program's window: see its file.
#include "firstframe.h"
#include "platform/program.h"
#include "windows/checkerwindow.h"
#include "windows/toolswindow.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using kivra::bench::nowNs;

struct Run {
    double firstFrameMs, wholeMs, userMs, peakMb;
};

// The program that starts a mode, and its arguments: this one for a program, the
// baseline program beside it for a baseline ("text-tools" is "startup_baseline text tools").
std::vector<std::string> commandOf(const char* self, const std::string& mode)
{
    const auto dash = mode.find('-');
    if (dash == std::string::npos)
        return {self, mode};
    std::string dir(self);
    dir.erase(dir.find_last_of('/') + 1);
    return {dir + "startup_baseline", mode.substr(0, dash), mode.substr(dash + 1)};
}

// One start of a mode, measured from outside (wall clock, the kernel's accounting of
// its CPU and memory) and from inside (its first frame).
bool launchOnce(const char* self, const std::string& mode, Run& run)
{
    const std::vector<std::string> command = commandOf(self, mode);
    std::vector<char*> arguments;
    for (const auto& word : command)
        arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    const long long start = nowNs();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        setenv("KIVRA_LAUNCHED_NS", std::to_string(start).c_str(), 1);
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    char text[64] = {};
    const ssize_t got = read(pipeEnds[0], text, sizeof text - 1);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const long long end = nowNs();
    if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    run.firstFrameMs = static_cast<double>(std::atoll(text)) / 1e6;
    run.wholeMs = static_cast<double>(end - start) / 1e6;
    run.userMs = static_cast<double>(usage.ru_utime.tv_sec) * 1e3 + static_cast<double>(usage.ru_utime.tv_usec) / 1e3;
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024;
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The modes started in turn, A B C A B C ..., so that a slow spell of the machine
// falls on all of them alike.
int alternate(const char* self, int rounds, const std::vector<std::string>& modes)
{
    std::vector<std::vector<Run>> runs(modes.size());
    for (int round = -2; round < rounds; ++round) // two rounds to warm the caches
        for (std::size_t m = 0; m < modes.size(); ++m) {
            Run run{};
            if (!launchOnce(self, modes[m], run)) {
                std::fprintf(stderr, "%s did not start\n", modes[m].c_str());
                return 1;
            }
            if (round >= 0)
                runs[m].push_back(run);
        }
    for (std::size_t m = 0; m < modes.size(); ++m) {
        const auto each = [&](double Run::*field) {
            std::vector<double> values;
            for (const Run& run : runs[m])
                values.push_back(run.*field);
            return median(values);
        };
        std::printf("#startup %s|%.1f|%.1f|%.1f|%.1f\n", modes[m].c_str(), each(&Run::firstFrameMs),
                    each(&Run::wholeMs), each(&Run::userMs), each(&Run::peakMb));
        // Each round's whole process, in order, so that a ratio can be read round by round.
        std::printf("#rounds %s|", modes[m].c_str());
        for (std::size_t r = 0; r < runs[m].size(); ++r)
            std::printf("%s%.2f", r == 0 ? "" : ",", runs[m][r].wholeMs);
        std::printf("\n");
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc >= 4 && std::strcmp(argv[1], "--alternate") == 0)
        return alternate(argv[0], std::atoi(argv[2]), std::vector<std::string>(argv + 3, argv + argc));
    const std::string mode = argc > 1 ? argv[1] : "";
    kivra::bench::FirstFrame firstFrame;
    const auto watch = [&firstFrame](QWidget& window) { window.installEventFilter(&firstFrame); };
    if (mode == "tools")
        return kivra::runProgram<kivra::ToolsWindow>(argc, argv, "org.example.kivra.tools", kivra::Instances::One,
                                                     watch);
    if (mode == "checker")
        return kivra::runProgram<kivra::CheckerWindow>(argc, argv, "org.example.kivra.checker", kivra::Instances::Many,
                                                       watch);
    std::fprintf(stderr, "usage: bench_startup tools|checker\n"
                         "       bench_startup --alternate RUNS MODE...\n");
    return 2;
}
