// SPDX-License-Identifier: MIT
// Where a window manager does not follow the hints that pin a window (KWin ignores
// them; every one tried moves a window at a program's request), the window goes back
// to where it opened, and to its size, once a move or resize has ended (the pointer's
// buttons up), and leaves a maximised or full-screen state for its own. A window manager that moves it again at once keeps the last
// word: the window tries once, so the two never take turns.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QTimer>

#include <optional>

class QWidget;

namespace kivra {

class WindowAnchor final : public QObject {
public:
    // The window's place when it is first shown is where it stays.
    explicit WindowAnchor(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveEnded();

    QWidget& window_;
    std::optional<QPoint> home_;
    QTimer settle_;          // a move has ended when no other follows for a moment
    QElapsedTimer sinceBack_; // since the window last went back
    QElapsedTimer sinceShown_;
};

} // namespace kivra
