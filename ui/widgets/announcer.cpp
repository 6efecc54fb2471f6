// SPDX-License-Identifier: MIT
// The notification through which a window tells what its commands did.
#include "widgets/announcer.h"

#include <QAccessible>

namespace kivra {

Announcer::Announcer(QWidget* window)
    : QWidget(window)
    , liveRegion_(*window)
{
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(0, 0);
}

void Announcer::say(const QString& message)
{
    message_ = message;
    // Told as shown again with its new words: a screen reader speaks a notification
    // as it appears; the name change is for those that watch it instead. The widget
    // itself stays shown: showing a widget again while the pointer is in the window
    // (as it is after a click) makes Qt ask the X server where the pointer is, a
    // round trip on every command.
    for (const QAccessible::Event type : {QAccessible::ObjectHide, QAccessible::ObjectShow, QAccessible::NameChanged}) {
        QAccessibleEvent event(this, type);
        QAccessible::updateAccessibility(&event);
    }
    liveRegion_.tell(message);
}

} // namespace kivra
