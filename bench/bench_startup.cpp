// SPDX-License-Identifier: MIT
// Starts like a program, shows one window and ends once its first frame is painted:
// the process that scripts/bench.sh times and measures.
//   bench_startup tools | checker | bare-tools | bare-checker | text-tools | text-checker
//       (with KIVRA_CLOSE_AFTER_FIRST_FRAME set, the window is closed as a user closes it)
//   bench_startup --alternate RUNS MODE...   starts each MODE in turn, RUNS rounds,
//       and prints for each the medians of: exec to the first frame (timed in the
//       process), the whole process (wall clock), its user CPU, and its peak memory
// The programs start as their main() starts them. The bare windows are plain widgets
// of the programs' sizes; the text windows the same with a line in each of the
// programs' two fonts: the baselines. Every mode ends the same way, at once after its
// first frame, so that no baseline does work at exit that a program skips.
#include "platform/fonts.h"
#include "platform/program.h"
#include "platform/qtservices.h"
#include "random.h"
#include "windows/checkerwindow.h"
#include "windows/toolswindow.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

long long nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// Ends the process right after the window's first paint has been handled, and says
// how long that took since the launcher's exec, when a launcher started it.
class FirstFrame final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, qApp, [watched] {
                if (const char* launched = std::getenv("KIVRA_LAUNCHED_NS"))
                    std::printf("%lld\n", nowNs() - std::atoll(launched));
                std::fflush(stdout);
                // Closed as a user closes it, for a run that watches the close too.
                if (qEnvironmentVariableIsSet("KIVRA_CLOSE_AFTER_FIRST_FRAME"))
                    static_cast<QWidget*>(watched)->close();
                else
                    std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

struct Run {
    double firstFrameMs, wholeMs, userMs, peakMb;
};

// One start of a mode, measured from outside (wall clock, the kernel's accounting of
// its CPU and memory) and from inside (its first frame).
bool launchOnce(const char* self, const char* mode, Run& run)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    const long long start = nowNs();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        setenv("KIVRA_LAUNCHED_NS", std::to_string(start).c_str(), 1);
        execl(self, self, mode, static_cast<char*>(nullptr));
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
int alternate(const char* self, int rounds, const std::vector<const char*>& modes)
{
    std::vector<std::vector<Run>> runs(modes.size());
    for (int round = -2; round < rounds; ++round) // two rounds to warm the caches
        for (std::size_t m = 0; m < modes.size(); ++m) {
            Run run{};
            if (!launchOnce(self, modes[m], run)) {
                std::fprintf(stderr, "%s did not start\n", modes[m]);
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
        std::printf("#startup %s|%.1f|%.1f|%.1f|%.1f\n", modes[m], each(&Run::firstFrameMs), each(&Run::wholeMs),
                    each(&Run::userMs), each(&Run::peakMb));
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc >= 4 && std::strcmp(argv[1], "--alternate") == 0)
        return alternate(argv[0], std::atoi(argv[2]), std::vector<const char*>(argv + 3, argv + argc));
    const std::string mode = argc > 1 ? argv[1] : "";
    FirstFrame firstFrame;
    const auto watch = [&firstFrame](QWidget& window) { window.installEventFilter(&firstFrame); };
    if (mode == "tools")
        return kivra::runProgram<kivra::ToolsWindow>(argc, argv, "org.example.kivra.tools", kivra::Instances::One,
                                                     watch);
    if (mode == "checker")
        return kivra::runProgram<kivra::CheckerWindow>(argc, argv, "org.example.kivra.checker",
                                                       kivra::Instances::Many, watch);
    if (mode != "bare-tools" && mode != "bare-checker" && mode != "text-tools" && mode != "text-checker") {
        std::fprintf(stderr, "usage: bench_startup tools|checker|bare-tools|bare-checker|text-tools|text-checker\n"
                             "       bench_startup --alternate RUNS MODE...\n");
        return 2;
    }
    // The baselines start as any Qt program does.
    QApplication app(argc, argv);
    QWidget window;
    window.resize(mode.ends_with("tools") ? QSize(820, 424) : QSize(530, 384));
    if (mode.starts_with("text")) {
        auto* line = new QLabel(QStringLiteral("This weeks numbers"), &window);
        line->setFont(kivra::standardFont());
        line->move(8, 80);
        auto* title = new QLabel(QStringLiteral("Kivra Tools v1.0"), &window);
        title->setFont(kivra::titleFont());
        title->move(144, 0);
    }
    watch(window);
    window.show();
    return app.exec();
}
