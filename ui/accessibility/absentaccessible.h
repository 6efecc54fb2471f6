// SPDX-License-Identifier: MIT
// A control that is there for the eye or for the code alone (the title's shadow, the
// hidden button of the generator): a screen reader is told it is not to be shown,
// and it offers no action, so nothing can be pressed that the user cannot see.
#pragma once

#include <QAccessibleWidget>

namespace kivra {

class AbsentAccessible final : public QAccessibleWidget {
public:
    AbsentAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    { }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        state.focusable = false;
        return state;
    }
    QString text(QAccessible::Text) const override { return {}; }
    QStringList actionNames() const override { return {}; }
    void doAction(const QString&) override { }
};

} // namespace kivra
