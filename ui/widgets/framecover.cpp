// SPDX-License-Identifier: MIT
#include "widgets/framecover.h"

#include <QPainter>

#include <utility>

namespace kivra {

FrameCover::FrameCover(QWidget* covered, std::function<void(QPainter&)> paint)
    : QWidget(covered)
    , paint_(std::move(paint))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void FrameCover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint_(painter);
}

} // namespace kivra
