// SPDX-License-Identifier: MIT
// The notification through which a window tells what its commands did.
#include "widgets/announcer.h"

#include <QAccessible>

namespace kivra {

Announcer::Announcer(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(0, 0);
}

void Announcer::say(const QString& message)
{
    message_ = message;
    // Shown again with its new words: a screen reader speaks a notification as it
    // appears; the name change is for those that watch it instead.
    hide();
    show();
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
}

} // namespace kivra
