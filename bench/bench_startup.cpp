// SPDX-License-Identifier: MIT
// Starts like a program, shows one window and quits once its first frame is painted:
// the process that scripts/bench.sh times and measures.
//   bench_startup tools | checker | bare-tools | bare-checker
// The bare windows are plain widgets of the programs' sizes, the baselines.
#include "checkerwindow.h"
#include "qtservices.h"
#include "random.h"
#include "toolswindow.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Quits right after the window's first paint has been handled.
class FirstFrame final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

} // namespace

int main(int argc, char* argv[])
{
    const char* mode = argc > 1 ? argv[1] : "";
    QApplication app(argc, argv);
    kivra::QtMessageService messages;
    kivra::StdRandomSource random;
    kivra::DesktopUrlOpener opener;
    const kivra::Services services{messages, random, opener};

    std::unique_ptr<QWidget> window;
    if (std::strcmp(mode, "tools") == 0) {
        window = std::make_unique<kivra::ToolsWindow>(services);
    } else if (std::strcmp(mode, "checker") == 0) {
        window = std::make_unique<kivra::CheckerWindow>(services);
    } else if (std::strcmp(mode, "bare-tools") == 0 || std::strcmp(mode, "bare-checker") == 0) {
        window = std::make_unique<QWidget>();
        window->resize(std::strcmp(mode, "bare-tools") == 0 ? QSize(820, 424) : QSize(530, 384));
    } else {
        std::fprintf(stderr, "usage: bench_startup tools|checker|bare-tools|bare-checker\n");
        return 2;
    }
    FirstFrame firstFrame;
    window->installEventFilter(&firstFrame);
    window->show();
    return app.exec();
}
