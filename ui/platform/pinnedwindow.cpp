// SPDX-License-Identifier: MIT
// The size the tools window keeps, on every platform; what pins it is in one file
// per system (x11/, windows/, none/), chosen when building.
#include "platform/pinnedwindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace kivra {

namespace {

// Once the window is first drawn on Wayland: where the compositor draws its frame
// (KWin), Qt's frame margins are none, and a fixed size holds there (KWin offers no
// maximise for it); where Qt draws it, the window stays able to grow.
class FrameWatch final : public QObject {
public:
    FrameWatch(QWidget& window, QSize size)
        : QObject(&window)
        , window_(window)
        , size_(size)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && window_.windowHandle()) {
            window_.windowHandle()->installEventFilter(this);
            window_.removeEventFilter(this);
        } else if (event->type() == QEvent::Expose && window_.windowHandle()->isExposed()) {
            if (window_.windowHandle()->frameMargins().isNull())
                window_.setMaximumSize(size_);
            window_.windowHandle()->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
    QSize size_;
};

} // namespace

void keepSize(QWidget& window, QSize size)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        window.setMinimumSize(size);
        window.resize(size);
        new FrameWatch(window, size);
        return;
    }
    window.setFixedSize(size);
}

} // namespace kivra
