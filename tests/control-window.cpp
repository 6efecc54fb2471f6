// SPDX-License-Identifier: MIT
// An ordinary window of the tools window's size, with nothing keeping it in place:
// what a window manager does with a drag of any window, beside what it does with
// the tools window (tests/snap-back.sh).
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Control window"));
    window.resize(820, 424);
    window.show();
    return QApplication::exec();
}
