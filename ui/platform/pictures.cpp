// SPDX-License-Identifier: MIT
// Reading the windows' pictures, and choosing the drawing for the screen's density.
#include "platform/pictures.h"

#include <QFileInfo>
#include <QImageReader>

#include <cmath>

namespace kivra {

QImage readPicture(const QString& path)
{
    // The format named and auto-detection off: Qt's own BMP and PNG readers take the
    // file, and none of the image plugins is loaded to ask whether it knows better.
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    // Qt takes "@2x" in a name for a picture of half the size; the caller says what it is.
    image.setDevicePixelRatio(1);
    return image;
}

QPixmap loadPicture(const QString& path, qreal devicePixelRatio)
{
    if (devicePixelRatio <= 1)
        return QPixmap::fromImage(readPicture(path));
    // The smallest drawing at least as dense as the screen: only ever scaled down.
    const int drawn = devicePixelRatio <= 2 ? 2 : 3;
    const QFileInfo file(path);
    QImage large = readPicture(file.path() + QLatin1Char('/') + file.completeBaseName() + QLatin1Char('@')
                               + QString::number(drawn) + QLatin1String("x.") + file.suffix());
    if (large.isNull())
        return QPixmap::fromImage(readPicture(path));
    if (devicePixelRatio != drawn) {
        const QSizeF logical = QSizeF(large.size()) / drawn;
        large = large.scaled(int(std::lround(logical.width() * devicePixelRatio)),
                             int(std::lround(logical.height() * devicePixelRatio)), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    }
    QPixmap picture = QPixmap::fromImage(large);
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

} // namespace kivra
