// SPDX-License-Identifier: MIT
// What a screen reader sees of the link: a link, named by its text, with the press
// action that a click is and the focus that F6 brings.
#pragma once

#include <QAccessibleWidget>

namespace kivra {

class LinkLabel;

class LinkAccessible final : public QAccessibleWidget {
public:
    explicit LinkAccessible(LinkLabel* link);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    LinkLabel* link() const;
};

} // namespace kivra
