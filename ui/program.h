// SPDX-License-Identifier: MIT
// main() of both programs: the one window is the whole program, and closing it ends it.
#pragma once

#include "qtservices.h"
#include "random.h"

#include <QApplication>

namespace kivra {

template <class Window>
int runProgram(int argc, char* argv[], const char* desktopFileName)
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopFileName));
    QtMessageService messages;
    StdRandomSource random; // nothing seeds it before the generator asks
    DesktopUrlOpener opener;
    Window window(Services{messages, random, opener});
    window.show();
    return app.exec();
}

} // namespace kivra
