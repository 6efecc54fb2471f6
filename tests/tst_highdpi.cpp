// SPDX-License-Identifier: MIT
// Both windows at a higher pixel density: every control at its logical place and
// size, no text cut off, pictures drawn for the density, the list's frame whole, and
// the tools window on the screen. Runs with QT_SCALE_FACTOR=2 and again with 1.5.
#include "widgets/listbox.h"
#include "windows/checkerwindow.h"
#include "windows/toolswindow.h"
#include "textfit.h"
#include "windowtesting.h"

#include <QApplication>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>

using namespace kivra;

namespace {

qreal scaleFactor()
{
    return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
}

// The share of pixels in which two pictures of one size differ by more than a little.
double differing(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    qsizetype count = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)),
                          std::abs(qAlpha(p) - qAlpha(q))})
                > 24)
                ++count;
        }
    return double(count) / (double(x.width()) * x.height());
}

template <class W>
void checkAtDensity(std::span<const Control> table)
{
    Harness<W> t;
    W& w = t.window;
    t.showActive();
    const qreal factor = scaleFactor();
    QCOMPARE(w.devicePixelRatio(), factor);
    compareWithTable(w, table); // the logical places and sizes are the table's
    if (QTest::currentTestFailed())
        return;
    const QImage whole = w.grab().toImage();
    QCOMPARE(whole.size(), w.size() * factor);
    const bool whole_pixels = factor == std::floor(factor);
    for (const Control& control : table) {
        auto* widget = w.template findChild<QWidget*>(QString::fromLatin1(control.name));
        if (!widget || widget->isHidden())
            continue;
        const QByteArray name = widget->objectName().toLatin1();
        const QImage alone = widget->grab().toImage();
        QCOMPARE(alone.size(), widget->size() * factor);
        // Opaque controls show on the window at exactly their scaled place; the
        // rounded corners, where the background shows through, are left out.
        if (whole_pixels && (control.kind == Kind::TextBox || control.kind == Kind::Button)) {
            const QRect inner = QRect(QPoint(0, 0), alone.size()).adjusted(4, 4, -4, -4);
            const QPoint at = widget->mapTo(&w, QPoint(0, 0)) * factor;
            QVERIFY2(whole.copy(inner.translated(at)) == alone.copy(inner).convertToFormat(whole.format()), name);
        }
        const QString cut = cutOffText(*widget);
        QVERIFY2(cut.isEmpty(), name + ": " + cut.toUtf8());
    }
}

} // namespace

class TestHighDpi : public QObject {
    Q_OBJECT

private slots:
    void tools() { checkAtDensity<ToolsWindow>(ToolsWindow::table()); }
    void checker() { checkAtDensity<CheckerWindow>(CheckerWindow::table()); }
    void picturesAreDrawnForTheDensity_data();
    void picturesAreDrawnForTheDensity();
    void picturesFollowTheScreen();
    void listFrameIsWhole();
    void listFrameNeedsItsCoverOnThisQt();
    void toolsWindowStaysOnTheScreen();
};

void TestHighDpi::picturesAreDrawnForTheDensity_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("drawing");
    QTest::newRow("logo") << "Image1"
                          << ":/pictures/logo";
    QTest::newRow("draw picture") << "Image3"
                                  << ":/pictures/draw";
}

void TestHighDpi::picturesAreDrawnForTheDensity()
{
    QFETCH(QString, control);
    QFETCH(QString, drawing);
    Harness<ToolsWindow> t;
    t.showActive();
    const qreal factor = scaleFactor();
    auto* picture = t.window.findChild<QLabel*>(control);
    QVERIFY(picture);
    const QImage small(drawing + QStringLiteral(".bmp"));
    const QImage large(drawing + QStringLiteral("@2x.bmp"));
    QCOMPARE(large.size(), small.size() * 2);
    // On screen: the picture's logical size, in as many device pixels as the density has.
    QCOMPARE(picture->size(), small.size());
    const QImage shown = picture->grab().toImage();
    QCOMPARE(shown.size(), small.size() * factor);
    // The large drawing is a drawing, not a smooth upscale of the small one.
    const QImage upscaled = small.scaled(large.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVERIFY2(differing(large, upscaled) > 0.02, qPrintable(QString::number(differing(large, upscaled))));
    if (factor == 2) {
        QCOMPARE(differing(shown, large), 0.0);
        QVERIFY(differing(shown, upscaled) > 0.02);
    }

    // The window's icon too: as many device pixels as the density asks for, from
    // the large drawing.
    const QIcon windowIcon = t.window.windowIcon();
    QVERIFY(windowIcon.availableSizes().contains(QSize(64, 64)));
    const QPixmap icon = windowIcon.pixmap(QSize(32, 32), factor);
    QVERIFY2(icon.width() >= 32 * factor, qPrintable(QString::number(icon.width())));
    const QImage smallIcon(QStringLiteral(":/pictures/emblem.png"));
    const QImage iconUpscaled = smallIcon.scaled(icon.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVERIFY(differing(icon.toImage(), iconUpscaled) > 0.02);
    if (factor == 2)
        QCOMPARE(differing(icon.toImage(), QImage(QStringLiteral(":/pictures/emblem@2x.png"))), 0.0);
}

// Moved to a screen of another density, the window shows the drawings made for that
// density, and its icon offers them: run with screens.json's four screens.
void TestHighDpi::picturesFollowTheScreen()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QSKIP("needs screens of several densities (offscreen:configfile=screens.json)");
    Harness<ToolsWindow> t;
    ToolsWindow& w = t.window;
    t.showActive();
    QCOMPARE(w.devicePixelRatioF(), 1.0);
    for (QScreen* screen : screens) {
        const qreal ratio = screen->devicePixelRatio();
        w.windowHandle()->setScreen(screen);
        w.move(screen->availableGeometry().topLeft());
        QTRY_COMPARE(w.devicePixelRatioF(), ratio);
        // Painted as the window repaints, at the ratio it now has.
        const QImage window = w.grab().toImage();
        QCOMPARE(window.size(), w.size() * ratio);
        const int drawn = ratio <= 1 ? 1 : ratio <= 2 ? 2 : 3;
        const QString suffix = drawn == 1 ? QStringLiteral(".bmp") : QStringLiteral("@%1x.bmp").arg(drawn);
        for (const auto& [control, drawing] : {std::pair{"Image1", ":/pictures/logo"}, {"Image3", ":/pictures/draw"}}) {
            auto* picture = w.findChild<QLabel*>(QLatin1String(control));
            QVERIFY(picture);
            const QImage small = QImage(QLatin1String(drawing) + QStringLiteral(".bmp"));
            QCOMPARE(picture->size(), small.size());
            QImage wanted = QImage(QLatin1String(drawing) + suffix);
            if (ratio != drawn)
                wanted = wanted.scaled(small.size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const QRect at(picture->mapTo(&w, QPoint(0, 0)) * ratio, small.size() * ratio);
            const QString where = QStringLiteral("%1 at %2").arg(QLatin1String(control)).arg(ratio);
            QVERIFY2(differing(window.copy(at), wanted) == 0.0, qPrintable(where));
        }
        // The icon: the drawing made for the density, for a 32-pixel title-bar icon.
        const QPixmap icon = w.windowIcon().pixmap(QSize(32, 32), ratio);
        const QImage emblem(drawn == 1 ? QStringLiteral(":/pictures/emblem.png")
                                       : QStringLiteral(":/pictures/emblem@%1x.png").arg(drawn));
        QVERIFY2(icon.width() >= 32 * ratio, qPrintable(QString::number(icon.width())));
        if (ratio == drawn)
            QCOMPARE(differing(icon.toImage(), emblem), 0.0);
    }
}

// At a fractional density the list's bottom border used to be painted over.
void TestHighDpi::listFrameIsWhole()
{
    Harness<ToolsWindow> t;
    ToolsWindow& w = t.window;
    t.showActive();
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("1 2 3 4 5 6");
    setLines(*ticketList(w), lines);
    QTest::qWait(20);
    const qreal factor = scaleFactor();
    const QImage shown = w.grab().toImage();
    const QRect list(ticketList(w)->mapTo(&w, QPoint(0, 0)), ticketList(w)->size());
    const QColor base = ticketList(w)->palette().color(QPalette::Base);
    const int bottom = int(std::floor((list.bottom() + 1) * factor)) - 1;
    const int x = int((list.left() + list.width() / 3) * factor);
    // The last device rows of the list are its frame, not the white of its lines.
    QVERIFY2(shown.pixelColor(x, bottom) != base && shown.pixelColor(x, bottom - 1) != base,
             qPrintable(shown.pixelColor(x, bottom).name()));
}

// At a fractional scale Qt 6.4 rounds a list's viewport and scroll bars outwards to
// whole device pixels, and in the window as painted (not in the list's own grab) they
// cover the frame's bottom line: the list box then draws its frame once more above
// them (FrameCover). A stock list in its place loses the line exactly where the list
// box uses the cover; once a Qt paints it whole, the cover goes from that Qt on.
void TestHighDpi::listFrameNeedsItsCoverOnThisQt()
{
    const qreal factor = scaleFactor();
    if (factor == std::floor(factor))
        QSKIP("the fault is at fractional scales (tst_highdpi_1.5)");
    Harness<ToolsWindow> t;
    ToolsWindow& w = t.window;
    auto* tickets = w.findChild<ListBox*>(QStringLiteral("List1"));
    QVERIFY(tickets);
    // A stock list in the ticket list's place, with as many lines.
    QListWidget stock(tickets->parentWidget());
    stock.setGeometry(tickets->geometry());
    for (int i = 0; i < 40; ++i)
        stock.addItem(QStringLiteral("1 2 3 4 5 6"));
    tickets->hide();
    t.showActive();
    QTest::qWait(20);
    const QImage shown = w.grab().toImage();
    const QRect list(stock.mapTo(&w, QPoint(0, 0)), stock.size());
    const QColor base = stock.palette().color(QPalette::Base);
    const int bottom = int(std::floor((list.bottom() + 1) * factor)) - 1;
    const int x = int((list.left() + list.width() / 3) * factor);
    const bool lost = shown.pixelColor(x, bottom) == base || shown.pixelColor(x, bottom - 1) == base;
    QVERIFY2(
        lost == ListBox::kCoversItsFrame,
        lost ? "this Qt loses a list's bottom line at a fractional scale: the list box must cover its frame here"
             : "this Qt paints a list's bottom line whole at a fractional scale: FrameCover can go from this Qt on");
}

void TestHighDpi::toolsWindowStaysOnTheScreen()
{
    Harness<ToolsWindow> t;
    ToolsWindow& w = t.window;
    t.showActive();
    const QRect available = w.screen()->availableGeometry();
    if (available.width() >= w.width() && available.height() >= w.height())
        QSKIP("the screen is large enough to centre the window on");
    // Its title bar and top-left corner on the screen, where they can be reached.
    QVERIFY2(available.contains(w.frameGeometry().topLeft()), qPrintable(QStringLiteral("%1,%2 in %3x%4")
                                                                             .arg(w.frameGeometry().x())
                                                                             .arg(w.frameGeometry().y())
                                                                             .arg(available.width())
                                                                             .arg(available.height())));
}

// Run on its own, it takes the density it is about: twice the standard.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestHighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highdpi.moc"
