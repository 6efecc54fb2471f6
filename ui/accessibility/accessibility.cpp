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
#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>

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

// Delivers a box's focus events with its line control's signals held: the control
// tells of the selection and caret changes that Tab in and leaving make, and the
// box passes them to a screen reader. The box repaints itself afterwards, since the
// control also asks for repaints through its signals.
class FocusAlone final : public QObject {
public:
    FocusAlone(QLineEdit& box, QObject* control)
        : QObject(&box)
        , control_(control)
    { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) || delivering_)
            return false;
        auto* box = static_cast<QLineEdit*>(watched);
        delivering_ = true;
        {
            const QSignalBlocker held(control_);
            box->event(event);
        }
        delivering_ = false;
        box->update();
        return true;
    }

private:
    QObject* control_;
    bool delivering_ = false;
};

} // namespace

void tellFocusAlone(QLineEdit& box)
{
    // Qt's line control is the box's own helper object, private to Qt: where a Qt
    // has none, the box tells what Qt tells.
    for (QObject* child : box.children())
        if (child->inherits("QWidgetLineControl")) {
            box.installEventFilter(new FocusAlone(box, child));
            return;
        }
}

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
