// SPDX-License-Identifier: MIT
// What a screen reader sees of the announcer (widgets/announcer.h).
#pragma once

#include <QAccessibleWidget>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace kivra {

// The announcer: a notification whose name is its latest message.
class AnnouncerAccessible final : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    { }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? widget()->property("message").toString() : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = false;
#ifdef Q_OS_WIN
        // UI Automation hears the window's live region instead (platform/liveregion.h);
        // Qt's bridge leaves out what is invisible.
        state.invisible = true;
#endif
        return state;
    }
    QStringList actionNames() const override
    {
        return {};
    }
    void doAction(const QString&) override { }
};

} // namespace kivra
