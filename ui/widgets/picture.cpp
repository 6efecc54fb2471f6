// SPDX-License-Identifier: MIT
// A picture that follows its window from screen to screen.
#include "widgets/picture.h"

#include "platform/pictures.h"

namespace kivra {

Picture::Picture(const QString& path, QWidget* parent) : QLabel(parent), path_(path)
{
    load(devicePixelRatioF());
}

void Picture::paintEvent(QPaintEvent* event)
{
    // The ratio changes when the window moves to a screen of another density, or the
    // screen's scale changes while it is open; every such change repaints the window,
    // and Qt 6.4 sends widgets no event of its own for it. So the drawing is chosen
    // again here, where the ratio it will be shown at is known.
    if (pixmap().devicePixelRatio() != devicePixelRatioF())
        load(devicePixelRatioF());
    QLabel::paintEvent(event);
}

void Picture::load(qreal devicePixelRatio)
{
    setPixmap(loadPicture(path_, devicePixelRatio));
}

} // namespace kivra
