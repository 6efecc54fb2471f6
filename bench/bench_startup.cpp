// SPDX-License-Identifier: MIT
// Starts like a program, shows one window and quits once its first frame is painted:
// the process that scripts/bench.sh times and measures.
//   bench_startup tools | checker | bare-tools | bare-checker | text-tools | text-checker
//   bench_startup --launch MODE RUNS   starts MODE RUNS times and prints the median
//                                      time from exec to the first frame, in ms
// The bare windows are plain widgets of the programs' sizes; the text windows the
// same with a line in each of the programs' two fonts: the baselines.
#include "platform/fonts.h"
#include "platform/program.h"
#include "platform/qtservices.h"
#include "random.h"
#include "windows/checkerwindow.h"
#include "windows/toolswindow.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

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

// Quits right after the window's first paint has been handled, and says how long
// that took since the launcher's exec, when a launcher started it.
class FirstFrame final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, qApp, [] {
                if (const char* launched = std::getenv("KIVRA_LAUNCHED_NS"))
                    std::printf("%lld\n", nowNs() - std::atoll(launched));
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

int launch(const char* self, const char* mode, int runs)
{
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return 1;
        const std::string stamp = std::to_string(nowNs());
        const pid_t child = fork();
        if (child == 0) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            setenv("KIVRA_LAUNCHED_NS", stamp.c_str(), 1);
            execl(self, self, mode, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        char text[64] = {};
        const ssize_t got = read(pipeEnds[0], text, sizeof text - 1);
        close(pipeEnds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return 1;
        ms.push_back(static_cast<double>(std::atoll(text)) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    std::printf("%.2f\n", n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--launch") == 0)
        return launch(argv[0], argv[2], std::atoi(argv[3]));
    const std::string mode = argc > 1 ? argv[1] : "";
    // The programs start as their main() starts them, the baselines as any Qt program.
    const auto app = mode == "tools" || mode == "checker" ? kivra::startApplication(argc, argv)
                                                          : std::make_unique<QApplication>(argc, argv);
    kivra::QtMessageService messages;
    kivra::StdRandomSource random;
    kivra::DesktopUrlOpener opener;
    const kivra::Services services{messages, random, opener};

    const bool tools = mode.ends_with("tools");
    std::unique_ptr<QWidget> window;
    if (mode == "tools") {
        window = std::make_unique<kivra::ToolsWindow>(services);
    } else if (mode == "checker") {
        window = std::make_unique<kivra::CheckerWindow>(services);
    } else if (mode == "bare-tools" || mode == "bare-checker" || mode == "text-tools" || mode == "text-checker") {
        window = std::make_unique<QWidget>();
        window->resize(tools ? QSize(820, 424) : QSize(530, 384));
        if (mode.starts_with("text")) {
            auto* line = new QLabel(QStringLiteral("This weeks numbers"), window.get());
            line->setFont(kivra::standardFont());
            line->move(8, 80);
            auto* title = new QLabel(QStringLiteral("Kivra Tools v1.0"), window.get());
            title->setFont(kivra::titleFont());
            title->move(144, 0);
        }
    } else {
        std::fprintf(stderr, "usage: bench_startup tools|checker|bare-tools|bare-checker|text-tools|text-checker\n"
                             "       bench_startup --launch MODE RUNS\n");
        return 2;
    }
    FirstFrame firstFrame;
    window->installEventFilter(&firstFrame);
    window->show();
    return app->exec();
}
