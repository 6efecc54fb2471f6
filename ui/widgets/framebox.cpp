// SPDX-License-Identifier: MIT
// Drawing a frame's border a few rows at a time.
#include "widgets/framebox.h"

#include "platform/pictures.h"

#include <QPaintEvent>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <qdrawutil.h>

#include <algorithm>
#include <optional>

namespace kivra {

namespace {

constexpr int kCorner = 6; // the border picture's corners are six pixels square

// The colour of the picture between its corners' rows and columns, where it is
// one colour throughout.
std::optional<QColor> oneColourWithin(const QImage& picture, int margin)
{
    if (picture.width() <= 2 * margin || picture.height() <= 2 * margin)
        return std::nullopt;
    const QRgb first = picture.pixel(margin, margin);
    for (int y = margin; y < picture.height() - margin; ++y)
        for (int x = margin; x < picture.width() - margin; ++x)
            if (picture.pixel(x, y) != first)
                return std::nullopt;
    return QColor::fromRgba(first);
}

} // namespace

void FrameBox::paintEvent(QPaintEvent* event)
{
    if (style()->name() != QLatin1String("fusion") || title().isEmpty() || isCheckable()) {
        QGroupBox::paintEvent(event);
        return;
    }
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    QStylePainter painter(this);
    // Where Fusion puts its border: below the caption's line, in nine pieces.
    static const QPixmap border = QPixmap::fromImage(
        readPicture(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png")));
    constexpr int kBelowCaption = 3;
    const int top = std::max(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this),
                             option.fontMetrics.height())
                    + kBelowCaption;
    const QRect frame = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    // In bands of at most 24 device rows: Qt 6.4's raster engine hands a translucent
    // fill of 32 rows or more to a pool of threads, which it would start for the
    // first frame painted (see framebox.h for when this goes). The middle is one colour, filled as such; the picture's
    // pieces are drawn around it, as the style draws them.
    static const std::optional<QColor> middle = oneColourWithin(border.toImage(), kCorner);
    // Up to Qt 6.7 Fusion reports the whole box as the frame and draws the border below
    // the caption's line; from 6.8 on the frame it reports already starts there.
    const QRect target = frame.top() > rect().top() ? frame : frame.adjusted(0, top, 0, 0);
    const QRect inner = middle ? target.adjusted(kCorner, kCorner, -kCorner, -kCorner) : QRect();
    const int band = std::max(1, static_cast<int>(24 / devicePixelRatioF()));
    // Only the bands the repaint asks for: a button pressed in the frame repaints the
    // frame behind it, which is a few of its rows.
    const QRect asked = event->rect();
    for (int y = target.top(); y <= target.bottom(); y += band) {
        const QRect rows(target.left(), y, target.width(), band);
        if (!rows.intersects(asked))
            continue;
        painter.save();
        painter.setClipRegion(QRegion(rows).subtracted(inner), Qt::IntersectClip);
        qDrawBorderPixmap(&painter, target, QMargins(kCorner, kCorner, kCorner, kCorner), border);
        painter.restore();
        if (middle)
            painter.fillRect(rows & inner, *middle);
    }
    // The caption where the repaint meets it, or its ink a few pixels beyond its box.
    const QRect caption = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    if (!caption.adjusted(-4, -4, 4, 4).intersects(asked))
        return;
    option.subControls &= ~QStyle::SC_GroupBoxFrame;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

} // namespace kivra
