// SPDX-License-Identifier: MIT
// The programs read the font configuration on a second thread while the display
// opens: text then looks exactly as in a program that let Qt read it, in the
// windows' fonts and in the fonts the system puts in for glyphs they lack.
#include "platform/fonts.h"
#include "platform/program.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <cstring>

namespace {

// Text in both of the windows' fonts, and characters they have no glyph for.
QImage drawnText()
{
    QImage image(480, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.setFont(kivra::standardFont());
    painter.drawText(8, 24, QStringLiteral("This weeks numbers 1 2 3 49"));
    painter.drawText(8, 48, QString::fromUtf8("\u6570\u5b57 \u0661\u0662 \u05d0\u05d1 \u2603"));
    painter.setFont(kivra::titleFont());
    painter.drawText(8, 100, QStringLiteral("Kivra Tools v1.0"));
    return image;
}

QByteArray describe()
{
    const QImage image = drawnText();
    QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    return QFontInfo(kivra::standardFont()).family().toUtf8() + '\n' + QFontInfo(kivra::titleFont()).family().toUtf8()
           + '\n' + bytes;
}

} // namespace

class TestFontSetUp : public QObject {
    Q_OBJECT

private slots:
    void textLooksAsWithoutIt();
};

void TestFontSetUp::textLooksAsWithoutIt()
{
    QProcess plain;
    plain.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--plain")});
    QVERIFY(plain.waitForFinished(60000));
    QCOMPARE(plain.exitCode(), 0);
    const QByteArray theirs = plain.readAllStandardOutput();
    const QByteArray ours = describe();
    QCOMPARE(ours.left(ours.indexOf('\n')), theirs.left(theirs.indexOf('\n')));
    QCOMPARE(ours.size(), theirs.size());
    QVERIFY2(ours == theirs, "the text drawn differs");
}

int main(int argc, char* argv[])
{
    // --plain: as any Qt program starts, for the test to compare with.
    if (argc > 1 && std::strcmp(argv[1], "--plain") == 0) {
        QApplication app(argc, argv);
        const QByteArray drawn = describe();
        std::fwrite(drawn.constData(), 1, static_cast<std::size_t>(drawn.size()), stdout);
        return 0;
    }
    const auto app = kivra::startApplication(argc, argv);
    TestFontSetUp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fontsetup.moc"
