// SPDX-License-Identifier: MIT
// The pictures read at their own sizes, without Qt's image plugins; a frame drawn
// from its border picture is the frame the style draws, and a scroll bar drawn
// without Qt's painting threads the bar it draws.
#include "platform/pictures.h"
#include "suiteskip.h"
#include "widgets/framebox.h"
#include "widgets/listbox.h"
#include "widgets/scrollbarstyle.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest/QTest>

using namespace kivra;

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void windowStartsNoPaintingThreads_data();
    void windowStartsNoPaintingThreads();
    void readsEveryPicture_data();
    void readsEveryPicture();
    void readsWithoutImagePlugins();
    void frameLooksAsTheStyleDrawsIt_data();
    void frameLooksAsTheStyleDrawsIt();
    void scrollBarLooksAsTheStyleDrawsIt_data();
    void scrollBarLooksAsTheStyleDrawsIt();
};

void TestPictures::windowStartsNoPaintingThreads_data()
{
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 2.0, 3.0})
        QTest::addRow("%g", ratio) << ratio;
}

// A frame and a list long and wide enough for both its scroll bars, painted at each
// whole device ratio, start none of the threads that Qt's painting can hand a tall fill
// to: a program that starts with frames on show starts no more threads, and a list of
// results wakes none. (At a fractional ratio the vertical bar is drawn whole, as the
// style draws it: see ScrollBarStyle.) Threads once started stay a while, so each ratio
// is painted in a process of its own (this suite again, told so), before anything else
// there could have started them.
void TestPictures::windowStartsNoPaintingThreads()
{
    QFETCH(qreal, ratio);
    const QDir tasks(QStringLiteral("/proc/self/task"));
    if (!tasks.exists())
        KIVRA_SKIP_SUITE("threads are counted through /proc");
    if (QApplication::style()->name() != QLatin1String("fusion"))
        KIVRA_SKIP_SUITE("the frame draws itself only where the style is Fusion");
    if (!qEnvironmentVariableIsSet("KIVRA_PAINT_ALONE")) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KIVRA_PAINT_ALONE"), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("windowStartsNoPaintingThreads:") + QString::fromLatin1(QTest::currentDataTag())});
        QVERIFY(child.waitForFinished(60000));
        const QString said = QString::fromLocal8Bit(child.readAllStandardOutput() + child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(said));
        QVERIFY2(said.contains(QLatin1String("PASS   : TestPictures::windowStartsNoPaintingThreads(")),
                 qPrintable(said));
        return;
    }
    const auto threads = [&tasks] { return tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); };
    QWidget window;
    window.resize(560, 400);
    FrameBox frame(QStringLiteral("Number Checker"), &window);
    frame.setGeometry(8, 8, 537, 353);
    ListBox list(&frame);
    list.setGeometry(8, 24, 177, 300);
    for (int line = 0; line < 1000; ++line)
        list.lines().append("1 2 3 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26   3 numbers right");
    // Painted as the window would be, without showing it (on screen the platform may
    // paint through clips of many pieces, whose fills go to the threads for reasons of
    // their own); the bars are on show as in a shown list of these lines.
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const qsizetype before = threads();
    QImage painted(window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    painted.setDevicePixelRatio(ratio);
    window.render(&painted);
    QVERIFY(list.verticalScrollBar()->isVisibleTo(&window));
    QVERIFY(list.horizontalScrollBar()->isVisibleTo(&window));
    QCOMPARE(threads(), before);
}

void TestPictures::readsEveryPicture_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("transparent");
    QTest::newRow("logo") << ":/pictures/logo.bmp" << QSize(128, 48) << false;
    QTest::newRow("logo, twice as large") << ":/pictures/logo@2x.bmp" << QSize(256, 96) << false;
    QTest::newRow("logo, three times as large") << ":/pictures/logo@3x.bmp" << QSize(384, 144) << false;
    QTest::newRow("draw") << ":/pictures/draw.bmp" << QSize(259, 128) << false;
    QTest::newRow("draw, twice as large") << ":/pictures/draw@2x.bmp" << QSize(518, 256) << false;
    QTest::newRow("draw, three times as large") << ":/pictures/draw@3x.bmp" << QSize(777, 384) << false;
    QTest::newRow("emblem") << ":/pictures/emblem.png" << QSize(32, 32) << true;
    QTest::newRow("emblem, twice as large") << ":/pictures/emblem@2x.png" << QSize(64, 64) << true;
    QTest::newRow("emblem, three times as large") << ":/pictures/emblem@3x.png" << QSize(96, 96) << true;
}

// Each picture at its own size, whatever its name says.
void TestPictures::readsEveryPicture()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, transparent);
    const QImage picture = readPicture(path);
    QCOMPARE(picture.size(), size);
    QCOMPARE(picture.devicePixelRatio(), 1.0);
    QCOMPARE(picture.hasAlphaChannel(), transparent);
}

// Reading them loads no image plugin: this suite's readsEveryPicture once more, in a
// process of its own, with the dynamic loader telling every library it opens.
void TestPictures::readsWithoutImagePlugins()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("readsEveryPicture")});
    QVERIFY(child.waitForFinished(60000));
    const QString said = QString::fromLocal8Bit(child.readAllStandardError() + child.readAllStandardOutput());
    QCOMPARE(child.exitCode(), 0);
    // The loader's own words, so that an unknown loader fails here rather than passes.
    QVERIFY2(said.contains(QLatin1String("calling init: ")), "LD_DEBUG=files told nothing");
    QVERIFY2(!said.contains(QLatin1String("/imageformats/")),
             qPrintable(said.section(QLatin1String("/imageformats/"), 1, 1).left(200)));
}

void TestPictures::frameLooksAsTheStyleDrawsIt_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("part"); // repainted, or the whole frame where empty
    for (const qreal ratio : {1.0, 1.5, 2.0, 1.25}) {
        QTest::addRow("%g, whole", ratio) << ratio << QRect();
        // A button's worth across two bands, a scroll bar's corner on the bottom line,
        // a strip down the right side, and a corner's worth on the caption.
        QTest::addRow("%g, behind a button", ratio) << ratio << QRect(40, 60, 153, 25);
        QTest::addRow("%g, on the caption", ratio) << ratio << QRect(20, 0, 14, 14);
        QTest::addRow("%g, on the bottom line", ratio) << ratio << QRect(150, 266, 14, 14);
        QTest::addRow("%g, down the side", ratio) << ratio << QRect(300, 0, 13, 277);
    }
}

// The border is drawn a few rows at a time, only those a repaint asks for, and the
// caption where the repaint meets it; at every pixel ratio the rows meet, and a part
// repainted is that part of the whole.
void TestPictures::frameLooksAsTheStyleDrawsIt()
{
    QFETCH(qreal, ratio);
    QFETCH(QRect, part);
    if (QApplication::style()->name() != QLatin1String("fusion"))
        KIVRA_SKIP_SUITE("the frame draws itself only where the style is Fusion");
    QWidget window;
    window.resize(400, 300);
    QGroupBox stock(QStringLiteral("Your numbers"), &window);
    FrameBox ours(QStringLiteral("Your numbers"), &window);
    for (QGroupBox* box : std::initializer_list<QGroupBox*>{&stock, &ours})
        box->setGeometry(10, 10, 313, 297 - 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto drawn = [ratio, part](QWidget& box) {
        QImage image((QSizeF(box.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        box.render(&image, QPoint(), part.isEmpty() ? QRegion(box.rect()) : QRegion(part));
        return image;
    };
    QCOMPARE(drawn(ours), drawn(stock));
}

void TestPictures::scrollBarLooksAsTheStyleDrawsIt_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("value");  // of 0 to 1000
    QTest::addColumn<int>("active"); // the part under the pointer or pressed
    QTest::addColumn<bool>("pressed");
    const std::tuple<int, bool, const char*> states[]
        = {{QStyle::SC_None, false, "at rest"},
           {QStyle::SC_ScrollBarSlider, false, "handle under the pointer"},
           {QStyle::SC_ScrollBarSlider, true, "handle dragged"},
           {QStyle::SC_ScrollBarAddLine, true, "arrow pressed"}};
    const std::pair<Qt::Orientation, const char*> bars[] = {{Qt::Vertical, "down"}, {Qt::Horizontal, "across"}};
    for (const auto& [orientation, name] : bars)
        for (const qreal ratio : {1.0, 2.0})
            for (const int length : {157, 40, 333})
                for (const int value : {0, 437, 1000})
                    for (const auto& [active, pressed, how] : states)
                        QTest::addRow("%s %d, x%g, at %d, %s", name, length, ratio, value, how)
                            << ratio << orientation << length << value << active << pressed;
    // At fractional scales a vertical bar is drawn as the style draws it (bands would not
    // lie on device pixels); a horizontal one as at whole scales.
    for (const auto& [orientation, name] : bars)
        for (const qreal ratio : {1.5, 1.25})
            for (const int value : {0, 437, 1000})
                for (const auto& [active, pressed, how] : states)
                    QTest::addRow("%s 157, x%g, at %d, %s", name, ratio, value, how)
                        << ratio << orientation << 157 << value << active << pressed;
}

// A vertical bar is drawn a band at a time, a horizontal one under a clip of its own
// rectangle: either is the style's bar pixel for pixel, wherever its handle stands, in
// each of its states, at whole and fractional pixel ratios.
void TestPictures::scrollBarLooksAsTheStyleDrawsIt()
{
    QFETCH(qreal, ratio);
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, length);
    QFETCH(int, value);
    QFETCH(int, active);
    QFETCH(bool, pressed);
    QStyle* unthreaded = ScrollBarStyle::forBarsOf(QApplication::style());
    if (!unthreaded)
        KIVRA_SKIP_SUITE("the bars are drawn so only where the style is Fusion");
    QScrollBar bar(orientation); // the widget drawn for: its palette and size
    const int extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    bar.resize(orientation == Qt::Vertical ? QSize(extent, length) : QSize(length, extent));
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.subControls = QStyle::SC_All;
    option.orientation = orientation;
    option.state.setFlag(QStyle::State_Horizontal, orientation == Qt::Horizontal);
    option.minimum = 0;
    option.maximum = 1000;
    option.sliderPosition = option.sliderValue = value;
    option.pageStep = 120;
    option.singleStep = 1;
    option.activeSubControls = QStyle::SubControl(active);
    option.state.setFlag(QStyle::State_MouseOver, active != QStyle::SC_None);
    option.state.setFlag(QStyle::State_Sunken, pressed);
    const auto drawn = [&](const QStyle& style) {
        QImage image((QSizeF(bar.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
        return image;
    };
    const QImage ours = drawn(*unthreaded), stock = drawn(*QApplication::style());
    QCOMPARE(ours, stock);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TestPictures test;
    return kivra::testing::suiteStatus(QTest::qExec(&test, argc, argv));
}

#include "tst_pictures.moc"
