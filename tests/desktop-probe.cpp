// SPDX-License-Identifier: MIT
// Opens the tools window on whatever display the environment names and says what
// the desktop made of it: the platform, the pixel ratio, and the window's state and
// size after the maximise and full-screen requests its title bar can send (Qt's own
// title bar on Wayland sends exactly these). Run by hand on each desktop, e.g.
//   WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=wayland build/tests/desktop_probe
#include "windows/toolswindow.h"
#include "windowtesting.h"

#include <QApplication>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

using namespace kivra;

namespace {

QString describe(const QWidget& w)
{
    const Qt::WindowStates state = w.windowHandle()->windowStates();
    const QString name = state & Qt::WindowFullScreen ? QStringLiteral("full screen")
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
    Harness<ToolsWindow> t;
    ToolsWindow& w = t.window;
    w.show();
    wait(1500);
    QTextStream out(stdout);
    out << "platform " << QGuiApplication::platformName() << "; ratio " << w.devicePixelRatioF()
        << " (screen at " << w.screen()->logicalDotsPerInch() << " dpi)"
        << "; shown " << describe(w) << Qt::endl;
    for (const Qt::WindowState asked : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        QString passed; // every state the window passes through, as it happens
        const auto watch = QObject::connect(w.windowHandle(), &QWindow::windowStateChanged, [&] {
            passed += QStringLiteral(" -> ") + describe(w);
        });
        w.windowHandle()->setWindowStates(asked);
        wait(1500);
        QObject::disconnect(watch);
        out << (asked == Qt::WindowMaximized ? "maximise" : "full screen") << ":" << passed << "; now "
            << describe(w) << Qt::endl;
    }
    return 0;
}
