// SPDX-License-Identifier: MIT
// The factory of the windows' own accessible interfaces.
#include "accessibility/accessibility.h"

#include "accessibility/absentaccessible.h"
#include "accessibility/announceraccessible.h"
#include "accessibility/lineeditaccessible.h"
#include "accessibility/linkaccessible.h"
#include "accessibility/listboxaccessible.h"
#include "widgets/linklabel.h"
#include "widgets/listbox.h"

#include <QAccessibleWidget>
#include <QLineEdit>

namespace kivra {

namespace {

constexpr const char* kNotForScreenReaders = "kivraNotForScreenReaders";

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (widget->property(kNotForScreenReaders).toBool())
        return new AbsentAccessible(widget, className == QLatin1String("QPushButton") ? QAccessible::Button
                                                                                      : QAccessible::StaticText);
    if (className == QLatin1String("kivra::ListBox"))
        return new ListBoxAccessible(static_cast<ListBox*>(object));
    if (className == QLatin1String("kivra::Announcer"))
        return new AnnouncerAccessible(widget);
    if (className == QLatin1String("kivra::LinkLabel"))
        return new LinkAccessible(static_cast<LinkLabel*>(object));
    if (className == QLatin1String("QLineEdit"))
        return new LineEditAccessible(static_cast<QLineEdit*>(object));
    // Qt offers a plain top-level widget as a filler; a window is a frame, named by its
    // title, which a screen reader's title command reads.
    if (className == QLatin1String("kivra::ToolsWindow") || className == QLatin1String("kivra::CheckerWindow"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void keepFromScreenReaders(QWidget& widget)
{
    widget.setProperty(kNotForScreenReaders, true);
}

void installAccessibleInterfaces()
{
    static const bool installed = (QAccessible::installFactory(factory), true);
    (void)installed;
}

} // namespace kivra
