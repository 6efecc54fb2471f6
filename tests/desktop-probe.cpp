// SPDX-License-Identifier: MIT
// Opens the tools window on whatever display the environment names and says what
// the desktop made of it: the platform, the pixel ratio, and the window's state and
// size after the maximise and full-screen requests its title bar can send (Qt's own
// title bar on Wayland sends exactly these). Run by hand on each desktop, e.g.
//   WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=wayland build/tests/desktop_probe
// With --hold it asks nothing itself: it shows the window with three tickets, says
// every state it passes through while real input reaches it and, for each line on
// its standard input, the state it is in then; once that input ends it says how it
// is and whether the tickets are all there.
#include "windows/toolswindow.h"
#include "windowtesting.h"

#include <QApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <unistd.h>

using namespace kivra;

namespace {

QString describe(const QWidget& w)
{
    const Qt::WindowStates state = w.windowHandle()->windowStates();
    const QString name = state & Qt::WindowFullScreen  ? QStringLiteral("full screen")
                         : state & Qt::WindowMaximized ? QStringLiteral("maximised")
                                                       : QStringLiteral("normal");
    return QStringLiteral("%1 %2x%3").arg(name).arg(w.width()).arg(w.height());
}

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool hold = app.arguments().contains(QStringLiteral("--hold"));
    QTextStream out(stdout);
    // The requests below, each with every state the window passes through as it happens.
    const auto request = [&out](QWidget& window) {
        for (const Qt::WindowState asked : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
            QString passed;
            const auto watch = QObject::connect(window.windowHandle(), &QWindow::windowStateChanged, &window,
                                                [&] { passed += QStringLiteral(" -> ") + describe(window); });
            window.windowHandle()->setWindowStates(asked);
            wait(1500);
            QObject::disconnect(watch);
            out << (asked == Qt::WindowMaximized ? "maximise" : "full screen") << ":" << passed << "; now "
                << describe(window) << Qt::endl;
        }
    };
    // With --plain, the same requests to a plain window of the tools window's fixed
    // size: what the desktop itself does with a window that cannot change its size.
    if (app.arguments().contains(QStringLiteral("--plain"))) {
        QWidget plain;
        plain.setFixedSize(820, 424);
        plain.show();
        wait(1500);
        out << "plain window: shown " << describe(plain) << Qt::endl;
        request(plain);
        return 0;
    }
    Harness<ToolsWindow> t;
    ToolsWindow& w = t.window;
    const QStringList tickets{QStringLiteral("1 2 3 4 5 6"), QStringLiteral("7 8 9 10 11 12"),
                              QStringLiteral("45 3 2 21 33 4")};
    setLines(*ticketList(w), tickets);
    w.show();
    wait(1500);
    out << "platform " << QGuiApplication::platformName() << "; ratio " << w.devicePixelRatioF() << " (screen at "
        << w.screen()->logicalDotsPerInch() << " dpi)"
        << "; shown " << describe(w) << Qt::endl;
    if (hold) {
        QObject::connect(w.windowHandle(), &QWindow::windowStateChanged, &w,
                         [&] { out << "-> " << describe(w) << Qt::endl; });
        // Each line read is the name of what the input just did, said back with the
        // window's state at that moment.
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QByteArray pending;
        QObject::connect(&input, &QSocketNotifier::activated, &input, [&] {
            char buffer[256];
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0) {
                input.setEnabled(false);
                app.quit();
                return;
            }
            pending.append(buffer, got);
            for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1))
                out << QString::fromUtf8(pending.left(end)) << ": now " << describe(w) << Qt::endl;
        });
        app.exec();
        out << "after the input: " << describe(w) << "; tickets "
            << (linesOf(*ticketList(w)) == tickets ? "all there" : "changed") << Qt::endl;
        return 0;
    }
    request(w);
    return 0;
}
