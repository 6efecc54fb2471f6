// SPDX-License-Identifier: MIT
// What a command did, told to a screen reader without moving the focus: a
// notification that nothing on screen shows (it has no size and paints nothing).
// Each new message shows it again, which screen readers such as Orca speak.
#pragma once

#include <QAccessibleWidget>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace kivra {

class Announcer final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString message READ message)

public:
    explicit Announcer(QWidget* window);

    void say(const QString& message);
    [[nodiscard]] const QString& message() const { return message_; }

private:
    QString message_;
};

// The announcer: a notification whose name is its latest message.
class AnnouncerAccessible final : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget* announcer) : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? widget()->property("message").toString() : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = false;
        return state;
    }
    QStringList actionNames() const override { return {}; }
    void doAction(const QString&) override {}
};

} // namespace kivra
