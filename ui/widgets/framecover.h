// SPDX-License-Identifier: MIT
// The list box's frame drawn once more, above its viewport and scroll bars: at a
// fractional scale (1.5, say) they round outwards to whole device pixels and paint
// over the frame, whose bottom line then goes missing. Qt's fault, seen on 6.4.2 in
// the window as painted (the list's own grab does not show it): ListBox uses it on
// the Qt versions that have the fault, and tst_highdpi holds a stock list there to it.
#pragma once

#include <QWidget>

#include <functional>

class QPainter;

namespace kivra {

// A child laid over the whole of the widget it covers, which lets every mouse event
// through and paints what `paint` paints: the list box's frame.
class FrameCover final : public QWidget {
public:
    FrameCover(QWidget* covered, std::function<void(QPainter&)> paint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(QPainter&)> paint_;
};

} // namespace kivra
