// SPDX-License-Identifier: MIT
// A frame with a caption, drawn as the style draws one.
#pragma once

#include <QGroupBox>

namespace kivra {

// With the Fusion style the frame's border comes from a picture that Qt reads through
// its image plugins, loading all of them at the first frame painted, and stretches
// in a way that starts a pool of painting threads; this box draws the same picture,
// read without them, without the threads, and leaves the caption to the style.
// Other styles draw it all themselves. Qt's fault, seen on 6.4.2 (Fusion reads the
// picture with the format guessed; the raster engine hands a translucent fill of 32
// rows or more to its thread pool): tst_workarounds fails once a stock frame does
// neither, and this box can go.
class FrameBox final : public QGroupBox {
    Q_OBJECT

public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kivra
