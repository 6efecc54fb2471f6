// SPDX-License-Identifier: MIT
// Whether a control's text fits inside it, for the suites that lay windows out.
#pragma once

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

// Whether the control's text fits inside it, as its style lays the text out.
inline QString cutOffText(QWidget& widget)
{
    const QFontMetrics metrics = widget.fontMetrics();
    if (auto* button = qobject_cast<QPushButton*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        // The ink, not the line: Windows' styles keep a margin in a button of 17 pixels
        // ("clear list") that leaves less than a line's height, and draw it whole.
        if (metrics.horizontalAdvance(text) > contents.width()
            || metrics.tightBoundingRect(text).height() > contents.height())
            return text;
    } else if (auto* frame = qobject_cast<QGroupBox*>(&widget)) {
        if (metrics.horizontalAdvance(frame->title()) > frame->width())
            return frame->title();
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
        if (label->pixmap().isNull()) {
            const QSize needed
                = label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width())) : label->sizeHint();
            if (needed.width() > label->width() || needed.height() > label->height())
                return label->text();
            // Nothing reaches past the window's edge either.
            if (label->mapTo(label->window(), QPoint(label->width(), 0)).x() > label->window()->width())
                return label->text();
        }
    } else if (auto* box = qobject_cast<QLineEdit*>(&widget)) {
        const QString widest = box->maxLength() == 2 ? QStringLiteral("49") : box->text();
        // Every style reads the option (Windows' own styles do not take none).
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
        const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
        if (metrics.horizontalAdvance(widest) > box->width() - 8 || metrics.height() > box->height())
            return widest + QStringLiteral(" in ") + QString::number(contents.width());
    }
    return {};
}
