// SPDX-License-Identifier: MIT
// Where a window manager does not follow the hints that pin a window (KWin ignores
// them; every one tried moves a window at a program's request), the window goes back
// to where it opened, and to its size, once a move or resize has ended (the pointer's
// buttons up), and leaves a maximised or full-screen state for its own. The place it
// opened at never changes. A user's own drag is always undone; a window manager that
// answers each return with a move of its own, with no user input, is given pause
// after a few rounds (undobudget.h), so the two never take turns for long: the window
// goes home again once the window manager has been still for a second, then for two,
// four and eight, while it keeps answering.
#pragma once

#include "platform/undobudget.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QTimer>

#include <optional>

class QWidget;

namespace kivra {

class WindowAnchor final : public QObject {
public:
    // The window's place when it is first shown is where it stays, at this size.
    WindowAnchor(QWidget& window, QSize size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveEnded();
    void goHome();

    QWidget& window_;
    std::optional<QPoint> home_;
    QSize size_;
    const bool onWayland_ = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    QTimer settle_;             // a move has ended when no other follows for a moment
    UndoBudget budget_;         // how often it went back lately, for no user's move
    QTimer quiet_;              // after the budget is spent: home once all is still
    int quietMs_;               // how still, longer each time it is answered again
    bool insisted_ = false;     // the budget was spent: no quick rounds until the user moves it
    QElapsedTimer sinceReturn_; // since the window last went home
    bool userMoved_ = false;    // a button was down during the move
    // While a move could still be the window manager's answer to a return: whether a
    // button went down meanwhile. Some (fluxbox) tell the window of a drag only once
    // the button is up, and a user's quick drag would pass for an answer.
    QTimer watchButtons_;
    bool pressedSinceReturn_ = false;
    QElapsedTimer sinceShown_;
};

} // namespace kivra
