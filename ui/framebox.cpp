// SPDX-License-Identifier: MIT
#include "framebox.h"

#include "pictures.h"

#include <QStyle>
#include <qdrawutil.h>

#include <algorithm>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace kivra {

void FrameBox::paintEvent(QPaintEvent* event)
{
    if (style()->name() != QLatin1String("fusion") || title().isEmpty() || isCheckable()) {
        QGroupBox::paintEvent(event);
        return;
    }
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    QStylePainter painter(this);
    // Where Fusion puts its border: below the caption's line, in nine pieces with
    // corners six pixels wide.
    static const QPixmap border = QPixmap::fromImage(
        readPicture(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png")));
    constexpr int kBelowCaption = 3;
    const int top = std::max(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this),
                             option.fontMetrics.height())
        + kBelowCaption;
    const QRect frame = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    // A few rows at a time: the raster engine hands a taller translucent fill to a
    // pool of threads, which it would start for the first frame painted.
    const QRect target = frame.adjusted(0, top, 0, 0);
    constexpr int kBand = 16;
    for (int y = target.top(); y <= target.bottom(); y += kBand) {
        painter.save();
        painter.setClipRect(QRect(target.left(), y, target.width(), kBand), Qt::IntersectClip);
        qDrawBorderPixmap(&painter, target, QMargins(6, 6, 6, 6), border);
        painter.restore();
    }
    option.subControls &= ~QStyle::SC_GroupBoxFrame;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

} // namespace kivra
