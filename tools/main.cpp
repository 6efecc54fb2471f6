// SPDX-License-Identifier: MIT
// Kivra Tools: its one window is the whole program.
#include "qtservices.h"
#include "random.h"
#include "toolswindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.kivra.tools"));
    kivra::QtMessageService messages;
    kivra::StdRandomSource random;
    kivra::DesktopUrlOpener opener;
    kivra::ToolsWindow window({messages, random, opener});
    window.show();
    return app.exec();
}
