// SPDX-License-Identifier: MIT
// The windows' pictures, sharp at every scale, read without Qt's image plugins.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace kivra {

// A BMP or PNG file (as its name ends), read by Qt's reader of that format alone:
// a reader left to guess the format first loads every image plugin there is, which
// costs a start-up several milliseconds and most of a megabyte.
[[nodiscard]] QImage readPicture(const QString& path);

// The picture of the resource at its own logical size, for a screen of the given
// device pixel ratio: above 1 it is made from the twice-as-large drawing (name@2x),
// above 2 from the three-times one (name@3x), resampled only where the ratio is not
// the drawing's own, and then only down, so it is never a blurred upscale.
[[nodiscard]] QPixmap loadPicture(const QString& path, qreal devicePixelRatio);

// The icon of the resource, from every drawing of it (name, name@2x, name@3x), each
// at its own size: the icon hands a screen the smallest at least as large as it asks.
[[nodiscard]] QIcon loadIcon(const QString& path);

} // namespace kivra
