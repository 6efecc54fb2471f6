// SPDX-License-Identifier: MIT
// Bringing a pinned window back to its place, once.
#include "platform/windowanchor.h"

#include "platform/pinnedwindow.h"

#include <QEvent>
#include <QWidget>

namespace kivra {

namespace {

// Moves this soon after the window was shown are the window manager placing it.
constexpr int kPlacingMs = 500;
// A window manager's change comes as a few events in a row; the window goes back
// once none has followed for this long, well within a tenth of a second.
constexpr int kSettleMs = 40;
// While a pointer button is down, how often to look whether it is up.
constexpr int kButtonPollMs = 15;

} // namespace

WindowAnchor::WindowAnchor(QWidget& window) : QObject(&window), window_(window)
{
    settle_.setSingleShot(true);
    connect(&settle_, &QTimer::timeout, this, &WindowAnchor::moveEnded);
    window_.installEventFilter(this);
}

bool WindowAnchor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window_)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        if (!home_) {
            home_ = window_.geometry().topLeft();
            sinceShown_.start();
        }
        break;
    case QEvent::Resize:
        // A window manager that resizes a fixed window anyway (a program's request
        // under IceWM or fluxbox) has it back at its size, as after a move.
        if (home_ && window_.isVisible() && window_.minimumSize() == window_.maximumSize()
            && window_.size() != window_.minimumSize()
            && !(window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            settle_.start(kSettleMs);
        break;
    case QEvent::Move:
        if (!home_ || !window_.isVisible())
            break;
        if (sinceShown_.elapsed() < kPlacingMs)
            home_ = window_.geometry().topLeft(); // where the window manager put it
        else
            settle_.start(kSettleMs);
        break;
    case QEvent::WindowStateChange:
        if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            QTimer::singleShot(0, &window_, [this] {
                window_.setWindowState(window_.windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            });
        break;
    default:
        break;
    }
    return false;
}

void WindowAnchor::moveEnded()
{
    const QPoint now = window_.geometry().topLeft();
    // A fixed window's own size is its minimum; elsewhere the size it has stays.
    const QSize size = window_.minimumSize() == window_.maximumSize() ? window_.minimumSize() : window_.size();
    if (!home_ || (now == *home_ && window_.size() == size))
        return;
    // A drag that pauses is not over: KWin ignores a place set while its move runs,
    // so the window goes back once the button is up.
    if (pointerButtonHeld()) {
        settle_.start(kButtonPollMs);
        return;
    }
    if (!budget_.spend()) {
        home_ = now; // the window manager insists: its place stands
        return;
    }
    window_.setGeometry(QRect(*home_, size));
}

} // namespace kivra
