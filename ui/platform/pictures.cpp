// SPDX-License-Identifier: MIT
// Reading the windows' pictures, and choosing the drawing for the screen's density.
#include "platform/pictures.h"

#include <QFileInfo>
#include <QImageReader>

#include <cmath>
#include <iterator>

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

namespace {

// Each picture is drawn at these ratios: name.png, name@2x.png, name@3x.png.
constexpr int kDrawnRatios[] = {1, 2, 3};

QString drawingAt(const QString& path, int ratio)
{
    if (ratio == 1)
        return path;
    const QFileInfo file(path);
    return file.path() + QLatin1Char('/') + file.completeBaseName() + QLatin1Char('@') + QString::number(ratio)
           + QLatin1String("x.") + file.suffix();
}

} // namespace

QPixmap loadPicture(const QString& path, qreal devicePixelRatio)
{
    // The smallest drawing at least as dense as the screen: only ever scaled down.
    int drawn = kDrawnRatios[std::size(kDrawnRatios) - 1];
    for (const int ratio : kDrawnRatios)
        if (ratio >= devicePixelRatio) {
            drawn = ratio;
            break;
        }
    if (drawn == 1)
        return QPixmap::fromImage(readPicture(path));
    QImage large = readPicture(drawingAt(path, drawn));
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

QIcon loadIcon(const QString& path)
{
    // Plain pixmaps: Qt reads "@2x" in a file name as half the size.
    QIcon icon;
    for (const int ratio : kDrawnRatios)
        icon.addPixmap(QPixmap::fromImage(readPicture(drawingAt(path, ratio))));
    return icon;
}

} // namespace kivra
