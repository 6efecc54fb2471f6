// SPDX-License-Identifier: MIT
// Fusion's scroll bars as they look, drawn without Qt's painting threads.
#pragma once

#include <QProxyStyle>

namespace kivra {

// Qt 6.4's raster engine hands any fill of 96 spans or more to its pool of threads
// and waits for them. Fusion's scroll bars are gradients and lines the length of the
// bar: a results list's vertical bar handed out 8 fills a paint and took 125-170 µs,
// its horizontal one 26 and 180-230 µs, most of it waking threads, on every Auto Check
// that brings them. This draws the same pixels without a hand-over (the .cpp says how,
// and where a bar is drawn as the style draws it). tst_workarounds fails once a stock
// bar starts no thread, and this can go.
class ScrollBarStyle final : public QProxyStyle {
public:
    // The style for the scroll bars of a widget drawn in `style`: this where that is
    // Fusion, otherwise none (the bars keep the widget's own).
    [[nodiscard]] static QStyle* forBarsOf(const QStyle* style);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    ScrollBarStyle();
};

} // namespace kivra
