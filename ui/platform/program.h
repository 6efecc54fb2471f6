// SPDX-License-Identifier: MIT
// main() of both programs: the one window is the whole program, and closing it ends it.
#pragma once

#include "platform/fontengine.h"
#include "platform/fonts.h"
#include "platform/oneinstance.h"
#include "platform/qtservices.h"
#include "platform/sessionbus.h"
#include "random.h"

#include <QApplication>

#include <functional>
#include <memory>

namespace kivra {

// While it stands, a display that cannot be opened ends the program with one line
// that says so, and status 1, not with Qt's abort.
class StartingGuard {
public:
    explicit StartingGuard(const char* argv0);
    ~StartingGuard();
    StartingGuard(const StartingGuard&) = delete;
    StartingGuard& operator=(const StartingGuard&) = delete;

    // The program's file name, for the lines it says.
    [[nodiscard]] const char* programName() const;

private:
    QtMessageHandler previous_;
};

// The application, its display opened and the system's fonts read, the two at once.
inline std::unique_ptr<QApplication> startApplication(int& argc, char* argv[])
{
    StartingGuard guard(argc > 0 ? argv[0] : nullptr);
    chooseFontEngine();
    setAsideDeafSessionBus(guard.programName());
    FontSetUp fonts;
    auto application = std::make_unique<QApplication>(argc, argv);
    fonts.wait();
    return application;
}

enum class Instances { Many, One };

// `beforeShow` sees the window before it is first shown (the start-up benchmark
// watches for its first frame there).
template <class Window>
int runProgram(int argc, char* argv[], const char* desktopFileName, Instances instances = Instances::Many,
               const std::function<void(QWidget&)>& beforeShow = {})
{
    const auto application = startApplication(argc, argv);
    QApplication& app = *application;
    const QString desktopId = QString::fromLatin1(desktopFileName);
    QGuiApplication::setDesktopFileName(desktopId);
    OneInstance one(desktopId);
    // A window that cannot be moved would hide the first one's exactly.
    if (instances == Instances::One && one.handedOver())
        return 0;
    QtMessageService messages;
    StdRandomSource random; // nothing seeds it before the generator asks
    DesktopUrlOpener opener;
    Window window(Services{messages, random, opener});
    one.serve(window);
    if (beforeShow)
        beforeShow(window);
    window.show();
    return app.exec();
}

} // namespace kivra
