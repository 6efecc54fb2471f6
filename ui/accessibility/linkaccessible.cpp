// SPDX-License-Identifier: MIT
// The link as a screen reader sees it.
#include "accessibility/linkaccessible.h"

#include "widgets/linklabel.h"

namespace kivra {

LinkAccessible::LinkAccessible(LinkLabel* link)
    : QAccessibleWidget(link, QAccessible::Link)
{ }

LinkLabel* LinkAccessible::link() const
{
    return static_cast<LinkLabel*>(widget());
}

QString LinkAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return link()->text();
    return QAccessibleWidget::text(t);
}

QAccessible::State LinkAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.linked = true;
    state.focusable = true; // F6 brings the focus here, though Tab passes by
    return state;
}

QStringList LinkAccessible::actionNames() const
{
    return {pressAction(), setFocusAction()};
}

void LinkAccessible::doAction(const QString& name)
{
    if (name == pressAction())
        link()->activate();
    else if (name == setFocusAction())
        link()->setFocus(Qt::OtherFocusReason);
}

} // namespace kivra
