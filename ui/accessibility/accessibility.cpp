// SPDX-License-Identifier: MIT
// The factory of the windows' own accessible interfaces.
#include "accessibility/accessibility.h"

#include "accessibility/lineeditaccessible.h"
#include "accessibility/linkaccessible.h"
#include "accessibility/listboxaccessible.h"
#include "widgets/linklabel.h"
#include "widgets/listbox.h"

#include <QLineEdit>

namespace kivra {

namespace {

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("kivra::ListBox"))
        return new ListBoxAccessible(static_cast<ListBox*>(object));
    if (className == QLatin1String("kivra::LinkLabel"))
        return new LinkAccessible(static_cast<LinkLabel*>(object));
    if (className == QLatin1String("QLineEdit"))
        return new LineEditAccessible(static_cast<QLineEdit*>(object));
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = (QAccessible::installFactory(factory), true);
    (void)installed;
}

} // namespace kivra
