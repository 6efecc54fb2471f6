// SPDX-License-Identifier: MIT
#include "pictures.h"

#include <QFileInfo>
#include <QImage>

#include <cmath>

namespace kivra {

QPixmap loadPicture(const QString& path, qreal devicePixelRatio)
{
    if (devicePixelRatio <= 1)
        return QPixmap(path);
    const QFileInfo file(path);
    QImage large(file.path() + QLatin1Char('/') + file.completeBaseName() + QLatin1String("@2x.")
                 + file.suffix());
    if (large.isNull())
        return QPixmap(path);
    if (devicePixelRatio != 2) {
        const QSize logical = large.size() / 2;
        large = large.scaled(std::lround(logical.width() * devicePixelRatio),
                             std::lround(logical.height() * devicePixelRatio), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    }
    QPixmap picture = QPixmap::fromImage(large);
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

} // namespace kivra
