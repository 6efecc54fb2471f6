// SPDX-License-Identifier: MIT
// A picture that follows its window from screen to screen.
#include "widgets/picture.h"

#include "platform/pictures.h"

#include <QEvent>
#include <QPaintEvent>

namespace kivra {

Picture::Picture(const QString& path, QWidget* parent)
    : QLabel(parent)
    , path_(path)
{
    load(devicePixelRatioF());
}

// The ratio changes when the window moves to a screen of another density, or the
// screen's scale changes while it is open. Qt sends widgets an event for it from 6.6
// on (QEvent::DevicePixelRatioChange); before, every such change repaints the window,
// so the drawing is chosen again where it is painted, at the ratio it is shown at.
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
bool Picture::event(QEvent* event)
{
    if (event->type() == QEvent::DevicePixelRatioChange)
        load(devicePixelRatioF());
    return QLabel::event(event);
}
#else
void Picture::paintEvent(QPaintEvent* event)
{
    if (pixmap().devicePixelRatio() != devicePixelRatioF())
        load(devicePixelRatioF());
    QLabel::paintEvent(event);
}
#endif

void Picture::load(qreal devicePixelRatio)
{
    setPixmap(loadPicture(path_, devicePixelRatio));
}

} // namespace kivra
