// SPDX-License-Identifier: MIT
// The size the tools window keeps, on every platform; what pins it is in one file
// per system (x11/, windows/, none/), chosen when building.
#include "platform/pinnedwindow.h"

#include <QGuiApplication>
#include <QWidget>

namespace kivra {

void keepSize(QWidget& window, QSize size)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        window.setMinimumSize(size);
        window.resize(size);
        return;
    }
    window.setFixedSize(size);
}

} // namespace kivra
