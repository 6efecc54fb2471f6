// SPDX-License-Identifier: MIT
// The pictures read at their own sizes, without Qt's image plugins, and a frame
// drawn from its border picture is the frame the style draws.
#include "platform/pictures.h"
#include "widgets/framebox.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QProcess>
#include <QStyle>
#include <QtTest/QTest>

using namespace kivra;

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void frameStartsNoPaintingThreads();
    void readsEveryPicture_data();
    void readsEveryPicture();
    void readsWithoutImagePlugins();
    void frameLooksAsTheStyleDrawsIt_data();
    void frameLooksAsTheStyleDrawsIt();
};

// The frames' first paint starts none of the threads that Qt's painting can hand a
// tall fill to: a program that starts with frames on show starts no more threads. Runs
// first, before anything else in this process could have started them.
void TestPictures::frameStartsNoPaintingThreads()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    if (!tasks.exists())
        QSKIP("threads are counted through /proc");
    if (QApplication::style()->name() != QLatin1String("fusion"))
        QSKIP("the frame draws itself only where the style is Fusion");
    const auto threads = [&tasks] { return tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); };
    QWidget window;
    window.resize(560, 400);
    FrameBox frame(QStringLiteral("Number Checker"), &window);
    frame.setGeometry(8, 8, 537, 353);
    const qsizetype before = threads();
    QImage painted(window.size(), QImage::Format_ARGB32_Premultiplied);
    window.render(&painted);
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
    QVERIFY2(!said.contains(QLatin1String("/imageformats/")), qPrintable(said.section(QLatin1String("/imageformats/"), 1, 1).left(200)));
}

void TestPictures::frameLooksAsTheStyleDrawsIt_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1") << qreal(1);
    QTest::newRow("1.5") << qreal(1.5);
    QTest::newRow("2") << qreal(2);
    QTest::newRow("1.25") << qreal(1.25);
}

// The border is drawn a few rows at a time; at every pixel ratio the rows meet.
void TestPictures::frameLooksAsTheStyleDrawsIt()
{
    QFETCH(qreal, ratio);
    if (QApplication::style()->name() != QLatin1String("fusion"))
        QSKIP("the frame draws itself only where the style is Fusion");
    QWidget window;
    window.resize(400, 300);
    QGroupBox stock(QStringLiteral("Your numbers"), &window);
    FrameBox ours(QStringLiteral("Your numbers"), &window);
    for (QGroupBox* box : std::initializer_list<QGroupBox*>{&stock, &ours})
        box->setGeometry(10, 10, 313, 297 - 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto drawn = [ratio](QWidget& box) {
        QImage image((QSizeF(box.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        box.render(&image);
        return image;
    };
    QCOMPARE(drawn(ours), drawn(stock));
}

QTEST_MAIN(TestPictures)

#include "tst_pictures.moc"
