// SPDX-License-Identifier: MIT
// How every start the benchmark times ends: at once after the window's first frame,
// the same for the programs and for the baselines, so that none does work at exit
// that another skips. With KIVRA_CLOSE_AFTER_FIRST_FRAME set the window is closed as
// a user closes it and the program ends its own way.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace kivra::bench {

inline long long nowNs()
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

} // namespace kivra::bench
