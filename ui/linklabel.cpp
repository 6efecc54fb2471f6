// SPDX-License-Identifier: MIT
#include "linklabel.h"

#include <QMouseEvent>

namespace kivra {

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Like a button: the release must still be over the label.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace kivra
