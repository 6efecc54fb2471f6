// SPDX-License-Identifier: MIT
// The pictures read without Qt's image plugins are the pictures Qt reads, and a
// frame drawn from its border picture is the frame the style draws.
#include "framebox.h"
#include "pictures.h"

#include <QApplication>
#include <QGroupBox>
#include <QStyle>
#include <QtTest/QTest>

using namespace kivra;

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void readsAsQtReads_data();
    void readsAsQtReads();
    void otherFilesGoToQt();
    void frameLooksAsTheStyleDrawsIt_data();
    void frameLooksAsTheStyleDrawsIt();
};

void TestPictures::readsAsQtReads_data()
{
    QTest::addColumn<QString>("path");
    for (const char* path : {":/pictures/logo.bmp", ":/pictures/logo@2x.bmp", ":/pictures/draw.bmp",
                             ":/pictures/draw@2x.bmp", ":/pictures/emblem.png", ":/pictures/emblem@2x.png",
                             ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

void TestPictures::readsAsQtReads()
{
    QFETCH(QString, path);
    const QImage ours = readPicture(path);
    QImage qts(path);
    QVERIFY(!qts.isNull());
    qts.setDevicePixelRatio(1); // Qt reads "@2x" in a name as half the size; the caller says

    QCOMPARE(ours.size(), qts.size());
    QCOMPARE(ours.hasAlphaChannel(), qts.hasAlphaChannel());
    QCOMPARE(ours.convertToFormat(QImage::Format_ARGB32), qts.convertToFormat(QImage::Format_ARGB32));
}

void TestPictures::otherFilesGoToQt()
{
    QVERIFY(readPicture(QStringLiteral(":/no/such/picture.png")).isNull());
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
