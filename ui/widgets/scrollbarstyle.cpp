// SPDX-License-Identifier: MIT
#include "widgets/scrollbarstyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

namespace kivra {

namespace {

// Device rows a band of a vertical bar: its outlines are two spans a row, 80 a band,
// below the 96 spans from which Qt hands a fill out.
constexpr int kBandRows = 40;

bool whole(qreal value)
{
    return value == std::round(value);
}

} // namespace

ScrollBarStyle::ScrollBarStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion")))
{
    setParent(qApp); // one for the program, gone with it
}

QStyle* ScrollBarStyle::forBarsOf(const QStyle* style)
{
    if (!style || style->name() != QLatin1String("fusion"))
        return nullptr;
    static ScrollBarStyle* const unthreaded = new ScrollBarStyle;
    return unthreaded;
}

void ScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    const QRect area = option->rect;
    if (control != CC_ScrollBar || !bar || area.isEmpty()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // A horizontal bar's fills are a few rows deep; its lines, though, go to the
    // threads as a span for each pixel. Under a clip of one rectangle Qt draws lines
    // straight into the pixels instead, the same pixels: the bar is drawn whole so.
    if (bar->orientation == Qt::Horizontal) {
        painter->save();
        painter->setClipRect(area, Qt::IntersectClip);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        painter->restore();
        return;
    }
    // A vertical bar's fills run its length. Each band is drawn into a picture of its
    // own and put in place: Fusion sets a clip of its own while it draws the groove,
    // which a clip set here would not survive. The picture's pixels are the device's
    // only where the bar lies on whole device pixels at a whole scale; elsewhere the
    // bar is drawn whole, as the style draws it.
    const QTransform& toDevice = painter->deviceTransform();
    const qreal scale = toDevice.m11();
    const QPointF corner = toDevice.map(QPointF(area.topLeft()));
    if (toDevice.type() > QTransform::TxScale || toDevice.m22() != scale || scale < 1 || !whole(scale)
        || !whole(corner.x()) || !whole(corner.y())) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const int ratio = static_cast<int>(scale);
    const int band = std::max(1, kBandRows / ratio);
    QImage piece(QSize(area.width(), band) * ratio, QImage::Format_ARGB32_Premultiplied);
    piece.setDevicePixelRatio(ratio);
    for (int top = 0; top < area.height(); top += band) {
        const QPoint start = area.topLeft() + QPoint(0, top);
        piece.fill(Qt::transparent);
        {
            QPainter inPiece(&piece);
            inPiece.setRenderHints(painter->renderHints());
            inPiece.setFont(painter->font());
            inPiece.setPen(painter->pen());
            inPiece.setBrush(painter->brush());
            inPiece.setOpacity(painter->opacity());
            inPiece.translate(-start);
            QProxyStyle::drawComplexControl(control, option, &inPiece, widget);
        }
        const QSize shown(area.width(), std::min(band, area.height() - top));
        painter->drawImage(QRect(start, shown), piece, QRect(QPoint(0, 0), shown * ratio));
    }
}

} // namespace kivra
