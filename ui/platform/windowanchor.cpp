// SPDX-License-Identifier: MIT
// Bringing a pinned window back to its place, once.
#include "platform/windowanchor.h"

#include "platform/pinnedwindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace kivra {

namespace {

// Moves this soon after the window was shown are the window manager placing it.
constexpr int kPlacingMs = 500;
// A window manager's change comes as a few events in a row; the window goes back
// once none has followed for this long, well within a tenth of a second.
constexpr int kSettleMs = 40;
// While a pointer button is down, how often to look whether it is up.
constexpr int kButtonPollMs = 15;
// How long a window manager that answered every return with a move must be still
// before the window goes home once more: at first, and at most.
constexpr int kQuietMs = 1000;
constexpr int kLongestQuietMs = 8000;
// A move this soon after the window went home, with no button down, is the window
// manager's answer to it; any later one is a move of its own (a drag that some window
// managers make only on the release, a program's request) and is always undone.
constexpr qint64 kAnswerMs = 250;

} // namespace

WindowAnchor::WindowAnchor(QWidget& window, QSize size)
    : QObject(&window)
    , window_(window)
    , size_(size)
    , quietMs_(kQuietMs)
{
    settle_.setSingleShot(true);
    connect(&settle_, &QTimer::timeout, this, &WindowAnchor::moveEnded);
    quiet_.setSingleShot(true);
    connect(&quiet_, &QTimer::timeout, this, &WindowAnchor::goHome);
    watchButtons_.setInterval(kButtonPollMs);
    connect(&watchButtons_, &QTimer::timeout, this, [this] {
        if (pointerButtonHeld())
            pressedSinceReturn_ = true;
        if (pressedSinceReturn_ || !sinceReturn_.isValid() || sinceReturn_.elapsed() >= kAnswerMs)
            watchButtons_.stop();
    });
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
        // under IceWM or fluxbox, a drag of a corner on Wayland) has it back at its
        // size, as after a move.
        if (home_ && window_.isVisible() && window_.size() != size_
            && !(window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            settle_.start(kSettleMs);
        break;
    case QEvent::Move:
        if (!home_ || !window_.isVisible())
            break;
        if (sinceShown_.elapsed() < kPlacingMs) {
            home_ = window_.geometry().topLeft(); // where the window manager put it
            break;
        }
        // A drag moves the window while the button is down; a window manager's own
        // move comes with none.
        if (!userMoved_ && pointerButtonHeld())
            userMoved_ = true;
        if (quiet_.isActive())
            quiet_.start(quietMs_); // not still yet
        settle_.start(kSettleMs);
        break;
    case QEvent::WindowStateChange:
        if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            QTimer::singleShot(0, &window_, [this] {
                window_.setWindowState(window_.windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            });
        break;
    default: break;
    }
    return false;
}

void WindowAnchor::moveEnded()
{
    const QPoint now = window_.geometry().topLeft();
    if (!home_ || (now == *home_ && window_.size() == size_))
        return;
    // A drag that pauses is not over: KWin ignores a place set while its move runs,
    // so the window goes back once the button is up.
    if (pointerButtonHeld()) {
        userMoved_ = true;
        settle_.start(kButtonPollMs);
        return;
    }
    const bool byUser = std::exchange(userMoved_, false) || std::exchange(pressedSinceReturn_, false);
    const bool answer = sinceReturn_.isValid() && sinceReturn_.elapsed() < kAnswerMs;
    if (byUser || !answer) {
        insisted_ = false;
        quietMs_ = kQuietMs;
        quiet_.stop();
        goHome();
        return;
    }
    // A Wayland compositor gives a size only on the user's input (a drag of an edge
    // sends one at each step) and never answers the window's own size with another,
    // so there is no fight to bound there.
    if (!onWayland_ && (insisted_ || !budget_.spend())) {
        insisted_ = true;
        // The window manager insists: the window waits until it is still, longer
        // each time that is answered too.
        if (!quiet_.isActive())
            quiet_.start(quietMs_);
        return;
    }
    goHome();
}

void WindowAnchor::goHome()
{
    if (quiet_.isActive())
        return;
    if (sender() == &quiet_)
        quietMs_ = std::min(2 * quietMs_, kLongestQuietMs);
    if (home_ && (window_.geometry().topLeft() != *home_ || window_.size() != size_)) {
        window_.setGeometry(QRect(*home_, size_));
        sinceReturn_.start();
        pressedSinceReturn_ = false;
        watchButtons_.start();
    }
}

} // namespace kivra
