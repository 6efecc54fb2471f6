// SPDX-License-Identifier: MIT
#include "pictures.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QtEndian>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kivra {

namespace {

// Turns a picture's path into an image or a pixmap. loadPicture picks the file for the screen's
// scale; readPicture gets the bytes through pictureBytes and passes them, by suffix, to readBmp or
// readPng. These two read only plain forms of their formats and answer anything else with a null
// image, on which readPicture turns to Qt's reader. le32 checks no bounds: its caller must know
// that four bytes lie at the offset, as readBmp does once it has 54.
std::uint32_t le32(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<std::uint32_t>(data.constData() + at);
}

QImage readBmp(const QByteArray& data)
{
    if (data.size() < 54 || !data.startsWith("BM"))
        return {};
    const auto offset = static_cast<qsizetype>(le32(data, 10));
    const auto width = static_cast<std::int32_t>(le32(data, 18));
    const auto rawHeight = static_cast<std::int32_t>(le32(data, 22));
    const auto bits = qFromLittleEndian<std::uint16_t>(data.constData() + 28);
    // Only uncompressed pixels of 24 or 32 bits pass. A negative height is allowed, as it gives
    // the order of the rows.
    if (le32(data, 14) < 40 || le32(data, 30) != 0 || (bits != 24 && bits != 32) || width <= 0 || rawHeight == 0)
        return {};
    const int height = std::abs(rawHeight);
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 15 bytes, stored as 16.
    const qsizetype stride = (static_cast<qsizetype>(width) * bits / 8 + 3) & ~qsizetype{3};
    // Once every row is known to lie within the data, the loop below can read without checks.
    if (offset < 54 || offset + stride * height > data.size())
        return {};
    QImage image(width, height, bits == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Bottom row first, unless the height says the rows run downwards.
        const int source = rawHeight > 0 ? height - 1 - y : y;
        const auto* in = reinterpret_cast<const std::uint8_t*>(data.constData() + offset + stride * source);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The file stores blue, green, red, so the bytes are taken in reverse; 24-bit pixels
        // become opaque.
        for (int x = 0; x < width; ++x, in += bits / 8)
            out[x] = qRgba(in[2], in[1], in[0], bits == 32 ? in[3] : 255);
    }
    return image;
}

// Picks the neighbour nearest to left + up - upLeft, a tie going to left, then up, as PNG lays
// down. For 50, 60 and 50 the sum is 60, so up is chosen.
std::uint8_t paeth(int left, int up, int upLeft)
{
    const int p = left + up - upLeft;
    const int a = std::abs(p - left), b = std::abs(p - up), c = std::abs(p - upLeft);
    return static_cast<std::uint8_t>(a <= b && a <= c ? left : b <= c ? up : upLeft);
}

QImage readPng(const QByteArray& data)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!data.startsWith(signature))
        return {};
    int width = 0, height = 0, channels = 0;
    QByteArray packed;
    // Each chunk is a length, a kind, a body and a checksum; the 12 bytes are all but the body.
    for (qsizetype at = 8; at + 12 <= data.size();) {
        const auto length = static_cast<qsizetype>(qFromBigEndian<std::uint32_t>(data.constData() + at));
        const QByteArray kind = data.mid(at + 4, 4);
        if (length < 0 || at + 12 + length > data.size())
            return {};
        const char* body = data.constData() + at + 8;
        if (kind == "IHDR") {
            if (length < 13)
                return {};
            width = static_cast<int>(qFromBigEndian<std::uint32_t>(body));
            height = static_cast<int>(qFromBigEndian<std::uint32_t>(body + 4));
            const int depth = body[8], colour = body[9];
            // 8 bits, RGB or RGBA, no interlacing: anything else is for Qt's reader.
            if (depth != 8 || (colour != 2 && colour != 6) || body[10] != 0 || body[11] != 0 || body[12] != 0
                || width <= 0 || height <= 0 || width > 16384 || height > 16384)
                return {};
            channels = colour == 6 ? 4 : 3;
        } else if (kind == "IDAT") {
            // The packed pixels may be split over several chunks at any byte, so they are joined
            // before unpacking.
            packed.append(body, length);
        } else if (kind == "IEND") {
            break;
        }
        at += 12 + length;
    }
    // Still 0 when no header chunk came, and then no size is known.
    if (channels == 0)
        return {};
    const qsizetype rowBytes = static_cast<qsizetype>(width) * channels;
    // Each row has one filter byte before its pixels: 2 by 2 in RGB is (6 + 1) * 2 = 14. At the
    // largest size allowed this is about 1.07 billion, which fits the 32 bits below.
    const qsizetype expected = (rowBytes + 1) * height;
    // qUncompress reads zlib data after the size it expects, four bytes, big-endian.
    QByteArray framed(4, '\0');
    qToBigEndian(static_cast<std::uint32_t>(expected), framed.data());
    const QByteArray raw = qUncompress(framed + packed);
    // A failed unpacking gives an empty array, so this catches it along with data of the wrong
    // length.
    if (raw.size() != expected)
        return {};
    QImage image(width, height, channels == 4 ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const std::uint8_t* previous = nullptr;
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const std::uint8_t*>(raw.constData() + (rowBytes + 1) * y);
        const std::uint8_t filter = *in++;
        std::uint8_t* out = image.scanLine(y);
        for (qsizetype i = 0; i < rowBytes; ++i) {
            // The filters work on bytes one whole pixel apart, so red is predicted from red.
            // Neighbours outside the picture count as 0.
            const int left = i >= channels ? out[i - channels] : 0;
            const int up = previous ? previous[i] : 0;
            const int upLeft = previous && i >= channels ? previous[i - channels] : 0;
            int predicted = 0;
            switch (filter) {
            case 0: break;
            case 1: predicted = left; break;
            case 2: predicted = up; break;
            case 3: predicted = (left + up) / 2; break;
            case 4: predicted = paeth(left, up, upLeft); break;
            default: return {};
            }
            // The sum wraps at 256, as the filter needs: 200 + 100 gives 44.
            out[i] = static_cast<std::uint8_t>(in[i] + predicted);
        }
        // The next row is predicted from the decoded bytes, not the filtered ones, hence out and
        // not in.
        previous = out;
    }
    return image;
}

// A picture built into the program is read where it lies, unless it is packed.
QByteArray pictureBytes(const QString& path)
{
    const QResource resource(path);
    // The array only points at the program's own data, without a copy; readPicture decodes it into
    // an image with its own pixels.
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

QImage readPicture(const QString& path)
{
    const QByteArray data = pictureBytes(path);
    if (data.isEmpty())
        return {};
    QImage image = path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ? readBmp(data)
        : path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)          ? readPng(data)
                                                                              : QImage();
    // Qt looks at the content here, so a picture with another suffix, or a PNG with a palette,
    // still loads.
    return image.isNull() ? QImage::fromData(data) : image;
}

QPixmap loadPicture(const QString& path, qreal devicePixelRatio)
{
    if (devicePixelRatio <= 1)
        return QPixmap::fromImage(readPicture(path));
    const QFileInfo file(path);
    QImage large = readPicture(file.path() + QLatin1Char('/') + file.completeBaseName() + QLatin1String("@2x.")
                               + file.suffix());
    if (large.isNull())
        return QPixmap::fromImage(readPicture(path));
    if (devicePixelRatio != 2) {
        // The size in logical pixels is half the large file's: 32 wide is 16, which at 1.5 is
        // scaled to 24.
        const QSize logical = large.size() / 2;
        large = large.scaled(std::lround(logical.width() * devicePixelRatio),
                             std::lround(logical.height() * devicePixelRatio), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    }
    QPixmap picture = QPixmap::fromImage(large);
    // Tells Qt that the extra pixels are detail, so 24 pixels at 1.5 still take up 16 in the
    // layout.
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

} // namespace kivra
