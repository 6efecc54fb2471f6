// SPDX-License-Identifier: MIT
#include "widgets/lockedbox.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace kivra {

LockedBox::LockedBox(const QString& text, QWidget* parent)
    : QLineEdit(text, parent)
{
    setReadOnly(true);
}

void LockedBox::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!hasFocus())
        return;
    // The caret's place as the box has it starts 5 pixels before the caret (Qt's line
    // control makes it wider, to repaint around it); drawn in the text's colour.
    const QRect place = cursorRect();
    const int width = std::max(1, style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
    QPainter painter(this);
    painter.fillRect(QRect(place.left() + 5, place.top(), width, place.height()), palette().color(QPalette::Text));
}

} // namespace kivra
