// SPDX-License-Identifier: MIT
#include "widgets/framecover.h"

#include "widgets/listbox.h"

#include <QPainter>

namespace kivra {

FrameCover::FrameCover(ListBox* list) : QWidget(list), list_(list)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void FrameCover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    list_->paintFrame(painter);
}

} // namespace kivra
