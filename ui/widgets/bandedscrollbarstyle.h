// SPDX-License-Identifier: MIT
// Fusion's vertical scroll bars drawn a band at a time, as they look drawn whole.
#pragma once

#include <QProxyStyle>

namespace kivra {

// Qt 6.4's raster engine hands any fill of more than a few dozen spans to its pool of
// threads and waits for them. Fusion's scroll bar is gradients and lines the length of
// the bar: a list's vertical bar handed out 8 fills a paint and took 125-170 µs, most
// of it waking threads, on every Auto Check that brings the bar. Drawn in bands of a
// few device rows, every fill stays below that and the pixels are the same (see the
// .cpp for where they would not be, and the bar is drawn whole). tst_workarounds fails
// once a stock bar starts no thread, and this can go.
class BandedScrollBarStyle final : public QProxyStyle {
public:
    // The style for the scroll bars of a widget drawn in `style`: a banded Fusion where
    // that is Fusion, otherwise none (the bars keep the widget's own).
    [[nodiscard]] static QStyle* forBarsOf(const QStyle* style);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    BandedScrollBarStyle();
};

} // namespace kivra
