// SPDX-License-Identifier: MIT
// Where the X server's screen changed: the scripts that give real input to a window
// they cannot ask for its place (a Wayland client inside weston's output) find it
// as the pixels it changed.
//   screen_change save FILE    the screen as it is now, to FILE (PNG)
//   screen_change since FILE   prints "X Y WIDTH HEIGHT" around every pixel that
//                              differs from FILE now, or "none"
// A pixel differs when a colour channel moved by more than a little: mutter dithers
// its background anew each frame.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

#include <cstdlib>

namespace {

bool differs(QRgb a, QRgb b)
{
    constexpr int kNoise = 16;
    return std::abs(qRed(a) - qRed(b)) > kNoise || std::abs(qGreen(a) - qGreen(b)) > kNoise
           || std::abs(qBlue(a) - qBlue(b)) > kNoise;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3 || (args[1] != QLatin1String("save") && args[1] != QLatin1String("since"))) {
        err << "usage: screen_change save|since FILE" << Qt::endl;
        return 2;
    }
    const QImage now = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    if (args[1] == QLatin1String("save"))
        return now.save(args[2], "PNG") ? 0 : 1;
    const QImage before = QImage(args[2]).convertToFormat(QImage::Format_RGB32);
    if (before.size() != now.size()) {
        err << "the screen is " << now.width() << "x" << now.height() << ", the picture " << before.width() << "x"
            << before.height() << Qt::endl;
        return 1;
    }
    QRect changed;
    for (int y = 0; y < now.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(now.constScanLine(y));
        for (int x = 0; x < now.width(); ++x)
            if (differs(a[x], b[x]))
                changed |= QRect(x, y, 1, 1);
    }
    QTextStream out(stdout);
    if (changed.isNull())
        out << "none" << Qt::endl;
    else
        out << changed.x() << ' ' << changed.y() << ' ' << changed.width() << ' ' << changed.height() << Qt::endl;
    return 0;
}
