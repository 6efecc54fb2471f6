// SPDX-License-Identifier: MIT
// The windows' pictures, sharp at every scale.
#pragma once

#include <QPixmap>
#include <QString>

namespace kivra {

// The picture of the resource at its own logical size, for a screen of the given
// device pixel ratio: above 1 it is made from the twice-as-large drawing (name@2x),
// resampled only where the ratio is not 2, so it is never a blurred upscale.
[[nodiscard]] QPixmap loadPicture(const QString& path, qreal devicePixelRatio);

} // namespace kivra
