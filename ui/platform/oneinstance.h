// SPDX-License-Identifier: MIT
// One window of a program at a time, as desktop programs do it: the first start
// holds the program's desktop id and a later start brings the first one's window to
// the front, and ends; while the earlier start does not answer (stopped, busy) a later
// one waits, and takes over should it end. On Linux the id is a name on the session
// bus, and the later start calls org.freedesktop.Application.Activate (without a
// session bus every start opens its window); on Windows it is a named mutex, and the
// later start raises the window whose handle the first one keeps in shared memory.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>

class QWidget;

namespace kivra {

class OneInstance final : public QObject {
    Q_OBJECT

public:
    explicit OneInstance(QString desktopId, QObject* parent = nullptr);

    // True when another start of the program holds the id and came to the front: this
    // one should end. False when this start now holds it (at once, or once the other
    // ended), or there is no bus to ask.
    [[nodiscard]] bool handedOver();
    // The window that Activate brings to the front.
    void serve(QWidget& window);

    void activate();

private:
    QString desktopId_;
    QString path_;
    QPointer<QWidget> window_;
    std::shared_ptr<void> held_; // what the system's side holds while the program runs
};

} // namespace kivra
