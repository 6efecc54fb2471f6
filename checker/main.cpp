// SPDX-License-Identifier: MIT
// Kivra Number Checker: its one window is the whole program.
#include "checkerwindow.h"
#include "qtservices.h"
#include "random.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.kivra.checker"));
    kivra::QtMessageService messages;
    kivra::StdRandomSource random; // unused by the checker, which draws nothing
    kivra::DesktopUrlOpener opener;
    kivra::CheckerWindow window({messages, random, opener});
    window.show();
    return app.exec();
}
