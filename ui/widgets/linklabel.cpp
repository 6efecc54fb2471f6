// SPDX-License-Identifier: MIT
// The link to the lottery's site: its colour, underline, pointer, keys and focus frame.
#include "widgets/linklabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <cmath>

namespace kivra {

namespace {

constexpr QColor kBlue(0, 0, 255);

double luminance(const QColor& colour)
{
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

} // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::UpArrowCursor);
    // Painted in the colour applyColour() sets, not the one of the container's role.
    setForegroundRole(QPalette::WindowText);
    applyColour();
}

double LinkLabel::contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor LinkLabel::colourOn(const QPalette& palette)
{
    const QColor behind = palette.color(QPalette::Window);
    const QColor themed = palette.color(QPalette::Link);
    if (contrast(kBlue, behind) >= kReads)
        return kBlue;
    if (contrast(themed, behind) >= kReads)
        return themed;
    // Neither reads (the theme's link colour on some dark schemes): the one of the two
    // that reads with the least mixed into it of white or black, whichever stands
    // further from the background.
    const QColor toward
        = contrast(Qt::white, behind) >= contrast(Qt::black, behind) ? QColor(Qt::white) : QColor(Qt::black);
    const auto mixed = [&](const QColor& c, double t) {
        return QColor::fromRgbF(static_cast<float>(c.redF() + (toward.redF() - c.redF()) * t),
                                static_cast<float>(c.greenF() + (toward.greenF() - c.greenF()) * t),
                                static_cast<float>(c.blueF() + (toward.blueF() - c.blueF()) * t));
    };
    for (int step = 1; step <= 20; ++step)
        for (const QColor& start : {themed, kBlue}) {
            // Measured as painted, in 8 bits a channel: finer shades can read at 4.5
            // where the pixels do not (4.494:1 on Fusion's dark grey).
            const QColor shade(mixed(start, step / 20.0).rgb());
            if (contrast(shade, behind) >= kReads)
                return shade;
        }
    return toward;
}

void LinkLabel::applyColour()
{
    // The label is transparent: what it is read on is what its container fills with.
    QPalette background = palette();
    if (const QWidget* under = parentWidget())
        background.setColor(QPalette::Window, under->palette().color(under->backgroundRole()));
    const QColor colour = colourOn(background);
    if (palette().color(QPalette::WindowText) == colour)
        return;
    QPalette coloured = palette();
    coloured.setColor(QPalette::WindowText, colour);
    setPalette(coloured);
}

void LinkLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        applyColour();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Like a button: the release must still be over the label.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        activate();
        return;
    default: break;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

} // namespace kivra
