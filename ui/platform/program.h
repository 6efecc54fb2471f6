// SPDX-License-Identifier: MIT
// main() of both programs: the one window is the whole program, and closing it ends it.
#pragma once

#include "platform/fonts.h"
#include "platform/qtservices.h"
#include "random.h"

#include <QApplication>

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

private:
    QtMessageHandler previous_;
};

// The application, its display opened and the system's fonts read, the two at once.
inline std::unique_ptr<QApplication> startApplication(int& argc, char* argv[])
{
    StartingGuard guard(argc > 0 ? argv[0] : nullptr);
    FontSetUp fonts;
    auto application = std::make_unique<QApplication>(argc, argv);
    fonts.wait();
    return application;
}

template <class Window>
int runProgram(int argc, char* argv[], const char* desktopFileName)
{
    const auto application = startApplication(argc, argv);
    QApplication& app = *application;
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopFileName));
    QtMessageService messages;
    StdRandomSource random; // nothing seeds it before the generator asks
    DesktopUrlOpener opener;
    Window window(Services{messages, random, opener});
    window.show();
    return app.exec();
}

} // namespace kivra
