// SPDX-License-Identifier: MIT
// One window of a program at a time, as desktop programs do it: the first start
// owns the program's desktop id on the session bus and answers
// org.freedesktop.Application.Activate by bringing its window to the front; a later
// start asks it to, and ends; while the earlier start does not answer (stopped, busy)
// a later one waits, and takes over should it end. Without a session bus every start
// opens its window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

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
};

} // namespace kivra
