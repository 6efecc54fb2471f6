// SPDX-License-Identifier: MIT
// The list box's frame drawn once more, above its viewport and scroll bars: at a
// fractional scale (1.5, say) they round outwards to whole device pixels and paint
// over the frame, whose bottom line then goes missing.
#pragma once

#include <QWidget>

namespace kivra {

class ListBox;

class FrameCover final : public QWidget {
public:
    explicit FrameCover(ListBox* list);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ListBox* list_;
};

} // namespace kivra
