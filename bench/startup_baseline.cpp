// SPDX-License-Identifier: MIT
// What a program's start-up is read against: a Qt program of its own that links none
// of our window code, started as any Qt program starts, and ended as bench_startup
// ends the programs (firstframe.h).
//   startup_baseline plain|text|bare tools|checker
// plain: the program's window as a first try would build it: every control of the
//        program's table made with Qt's own widgets, at its place, in its font, with
//        its text, lines and picture, and nothing behind them
// text:  a window of the program's size with one line in each of its two fonts
// bare:  an empty window of the program's size
#include "firstframe.h"
#include "platform/fonts.h"
#include "windows/checkerwindow.h"
#include "windows/toolswindow.h"

#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <span>
#include <string>

namespace {

void buildPlainly(QWidget& window, std::span<const kivra::Control> table)
{
    using kivra::Kind;
    QHash<QString, QWidget*> containers;
    for (const kivra::Control& control : table) {
        QWidget* container = *control.container ? containers.value(QString::fromLatin1(control.container)) : &window;
        const QString text = QString::fromUtf8(control.text);
        QWidget* widget = nullptr;
        switch (control.kind) {
        case Kind::Label:
        case Kind::Link: widget = new QLabel(text, container); break;
        case Kind::TextBox: widget = new QLineEdit(text, container); break;
        case Kind::Button: widget = new QPushButton(text, container); break;
        case Kind::ListBox: {
            auto* list = new QListWidget(container);
            if (!text.isEmpty())
                list->addItems(text.split(QLatin1Char('\n')));
            widget = list;
            break;
        }
        case Kind::Frame:
            widget = new QGroupBox(text, container);
            containers.insert(QString::fromLatin1(control.name), widget);
            break;
        case Kind::Picture: {
            auto* picture = new QLabel(container);
            picture->setPixmap(QPixmap(text));
            widget = picture;
            break;
        }
        case Kind::Timer: new QTimer(container); continue;
        }
        widget->setObjectName(QString::fromLatin1(control.name));
        widget->setFont(control.flags & kivra::TitleFont ? kivra::titleFont() : kivra::standardFont());
        widget->setGeometry(kivra::twipsToPixels(control.left), kivra::twipsToPixels(control.top),
                            kivra::twipsToPixels(control.width), kivra::twipsToPixels(control.height));
        widget->setVisible(!(control.flags & kivra::Hidden));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string kind = argc > 1 ? argv[1] : "";
    const std::string program = argc > 2 ? argv[2] : "";
    if ((kind != "plain" && kind != "text" && kind != "bare") || (program != "tools" && program != "checker")) {
        std::fprintf(stderr, "usage: startup_baseline plain|text|bare tools|checker\n");
        return 2;
    }
    QApplication app(argc, argv);
    QWidget window;
    window.resize(program == "tools" ? QSize(820, 424) : QSize(530, 384));
    if (kind == "plain") {
        buildPlainly(window, program == "tools" ? kivra::ToolsWindow::table() : kivra::CheckerWindow::table());
    } else if (kind == "text") {
        auto* line = new QLabel(QStringLiteral("This weeks numbers"), &window);
        line->setFont(kivra::standardFont());
        line->move(8, 80);
        auto* title = new QLabel(QStringLiteral("Kivra Tools v1.0"), &window);
        title->setFont(kivra::titleFont());
        title->move(144, 0);
    }
    kivra::bench::FirstFrame firstFrame;
    window.installEventFilter(&firstFrame);
    window.show();
    return app.exec();
}
