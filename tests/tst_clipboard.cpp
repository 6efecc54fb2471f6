// SPDX-License-Identifier: MIT
// A program that holds the clipboard and the selection and never answers hangs
// nothing here: a paste by Shift+Insert or the middle button says so within about a
// second and leaves the box as it was, and a number box's menu opens at once. Runs on
// an X server only, where a clipboard's owner is another program; elsewhere the suite
// is skipped, which CTest shows.
#include "widgets/pastedtextfilter.h"
#include "windows/toolswindow.h"
#include "windowtesting.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest/QTest>

#include <functional>

using namespace kivra;

class TestClipboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            KIVRA_SKIP_SUITE("needs an X server: run through on-x-server.sh");
    }
    void hungOwnerHangsNothing();
};

void TestClipboard::hungOwnerHangsNothing()
{
    QProcess owner;
    owner.start(QStringLiteral(KIVRA_HUNG_CLIPBOARD));
    QVERIFY(owner.waitForReadyRead(10'000));
    QCOMPARE(owner.readAllStandardOutput().trimmed(), QByteArray("ready"));
    Harness<ToolsWindow> t;
    ToolsWindow& w = t.window;
    t.showActive();
    QLineEdit* box = winningBoxes(w)[0];
    box->setText(QStringLiteral("5"));
    box->setFocus();
    QElapsedTimer clock;
    const auto timed = [&clock](const std::function<void()>& action) {
        clock.start();
        action();
        return clock.elapsed();
    };
    const qint64 shiftInsert = timed([box] { QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier); });
    const qint64 middle = timed([box] { QTest::mouseClick(box, Qt::MiddleButton, {}, box->rect().center()); });
    QVERIFY2(shiftInsert < 1500 && middle < 1500,
             qPrintable(QStringLiteral("Shift+Insert %1 ms, middle click %2 ms").arg(shiftInsert).arg(middle)));
    QCOMPARE(box->text(), QStringLiteral("5"));
    QCOMPARE(t.messages.texts(), QStringList(2, PastedTextFilter::kClipboardSilent));
    QMenu* menu = nullptr;
    const qint64 opening = timed([&] {
        const QPoint at = box->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QApplication::sendEvent(box, &event);
        menu = openMenu();
    });
    QVERIFY(menu);
    QVERIFY2(opening < 300, qPrintable(QStringLiteral("the menu took %1 ms").arg(opening)));
    QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    QVERIFY(paste && paste->isEnabled());
    menu->close();
    owner.kill();
    owner.waitForFinished();
}

KIVRA_WIDGET_TEST_MAIN(TestClipboard)

#include "tst_clipboard.moc"
