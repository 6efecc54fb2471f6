// SPDX-License-Identifier: MIT
// A picture held against its reference: on a mismatch the picture got, the reference
// and a difference picture (changed pixels in red over a faded reference) go to
// looks-failures/ in the working folder, and the message says where they differ.
#pragma once

#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>

// Changed pixels in red over a faded copy of the reference.
inline QImage differencePicture(const QImage& got, const QImage& reference, int& count, QRect& where)
{
    QImage difference(reference.size().expandedTo(got.size()), QImage::Format_RGB32);
    difference.fill(Qt::white);
    count = 0;
    where = QRect();
    for (int y = 0; y < difference.height(); ++y)
        for (int x = 0; x < difference.width(); ++x) {
            const bool inGot = got.valid(x, y), inReference = reference.valid(x, y);
            const QRgb a = inGot ? got.pixel(x, y) : 0, b = inReference ? reference.pixel(x, y) : 0;
            if (inGot && inReference && a == b) {
                const int grey = 192 + qGray(b) / 4;
                difference.setPixel(x, y, qRgb(grey, grey, grey));
                continue;
            }
            difference.setPixel(x, y, qRgb(255, 0, 0));
            ++count;
            where |= QRect(x, y, 1, 1);
        }
    return difference;
}

// The failure message of a picture that differs from its reference, its pictures
// saved under looks-failures/<stem>-*.png.
inline QString pictureMismatch(const QImage& got, const QImage& reference, const QString& file, const QString& stem)
{
    int count = 0;
    QRect where;
    const QImage difference = differencePicture(got, reference, count, where);
    const QString out = QDir::current().absoluteFilePath(QStringLiteral("looks-failures"));
    QDir().mkpath(out);
    const QString path = out + QLatin1Char('/') + stem;
    got.save(path + QStringLiteral("-got.png"));
    reference.save(path + QStringLiteral("-reference.png"));
    difference.save(path + QStringLiteral("-difference.png"));
    return QStringLiteral("%1: %2 pixels differ within x %3-%4, y %5-%6 (got %7x%8, reference %9x%10); see %11-*.png")
        .arg(file)
        .arg(count)
        .arg(where.left())
        .arg(where.right())
        .arg(where.top())
        .arg(where.bottom())
        .arg(got.width())
        .arg(got.height())
        .arg(reference.width())
        .arg(reference.height())
        .arg(path);
}
