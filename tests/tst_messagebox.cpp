// SPDX-License-Identifier: MIT
// The real message boxes, as the user meets them.
#include "platform/qtservices.h"
#include "random.h"
#include "windows/toolswindow.h"
#include "windowtesting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest/QTest>

#include <functional>

using namespace kivra;

namespace {

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool modal = false;
    int width = 0;
};

// Once the next modal box is up, notes what it shows and hands it to answer().
void whenModalBoxShows(SeenBox& seen, std::function<void(QMessageBox&)> answer)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll->deleteLater();
        poll->stop();
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.buttons = box->standardButtons();
        seen.icon = box->icon();
        seen.defaultButton = box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
        seen.modal = box->isModal();
        seen.width = box->width();
        answer(*box);
    });
    poll->start();
}

// The tools window with the real message boxes, shown, and one ticket in its list.
struct RealBoxes {
    QtMessageService messages;
    StdRandomSource random;
    RecordingOpener opener;
    ToolsWindow window{{messages, random, opener}};

    RealBoxes()
    {
        window.show();
        setLines(*ticketList(window), {"1 2 3 4 5 6"});
    }
    bool activate()
    {
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

} // namespace

class TestMessageBox : public QObject {
    Q_OBJECT

private slots:
    void clearListQuestion_data();
    void clearListQuestion();
    void noLettersWarning();
    void heldKeyAnswersNothing_data();
    void heldKeyAnswersNothing();
    void heldKeyOnAnXServer();
    void systemStateDecides_data();
    void systemStateDecides();
};

void TestMessageBox::clearListQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("emptied");
    QTest::newRow("enter takes the default, No") << "enter" << false;
    QTest::newRow("escape is No") << "escape" << false;
    QTest::newRow("clicking Yes") << "yes" << true;
    QTest::newRow("the key Y is Yes") << "y" << true;
    QTest::newRow("the key N is No") << "n" << false;
}

void TestMessageBox::clearListQuestion()
{
    QFETCH(QString, answer);
    QFETCH(bool, emptied);
    RealBoxes real;
    ToolsWindow& window = real.window;

    SeenBox seen;
    whenModalBoxShows(seen, [answer](QMessageBox& box) {
        if (answer == QLatin1String("enter"))
            QTest::keyClick(&box, Qt::Key_Return);
        else if (answer == QLatin1String("escape"))
            QTest::keyClick(&box, Qt::Key_Escape);
        else if (answer == QLatin1String("y"))
            QTest::keyClick(&box, Qt::Key_Y);
        else if (answer == QLatin1String("n"))
            QTest::keyClick(&box, Qt::Key_N);
        else
            QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
    });
    QTest::mouseClick(clearListButton(window), Qt::LeftButton);

    QCOMPARE(seen.title, QStringLiteral("Kivra Tools"));
    // Two lines: the lone carriage return became a line break.
    QCOMPARE(seen.text, QStringLiteral("Are you sure you want clear the list box?\nThis  can not be reversed"));
    QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(seen.icon, QMessageBox::Question);
    QCOMPARE(seen.defaultButton, QMessageBox::No);
    QVERIFY(seen.modal);
    QCOMPARE(linesOf(*ticketList(window)), emptied ? QStringList{} : QStringList{"1 2 3 4 5 6"});
}

void TestMessageBox::noLettersWarning()
{
    RealBoxes real;
    ToolsWindow& window = real.window;
    QVERIFY(real.activate());

    SeenBox seen;
    whenModalBoxShows(seen, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    QTest::keyClick(winningBoxes(window)[0], Qt::Key_X);

    QCOMPARE(seen.title, QStringLiteral("Kivra Tools"));
    QCOMPARE(seen.text, QStringLiteral("error: no letters"));
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QVERIFY(seen.modal);
    // Wide enough for a window manager to show the whole title, in bold, beside an
    // icon and three buttons, each as wide as a title bar is high: half as much
    // again as the text, or more.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    QVERIFY2(seen.width >= metrics.horizontalAdvance(seen.title) + 4 * (metrics.height() * 3 / 2),
             qPrintable(QString::number(seen.width)));
    QCOMPARE(winningBoxes(window)[0]->text(), QStringLiteral("1"));
}

void TestMessageBox::heldKeyAnswersNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("keypad enter") << int(Qt::Key_Enter);
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("escape") << int(Qt::Key_Escape);
    QTest::newRow("Y") << int(Qt::Key_Y);
    QTest::newRow("N") << int(Qt::Key_N);
}

// A key held down when the question opens repeats into it: the repeats answer nothing,
// and a fresh press of any key answers as always.
void TestMessageBox::heldKeyAnswersNothing()
{
    QFETCH(int, key);
    RealBoxes real;
    ToolsWindow& window = real.window;

    SeenBox seen;
    bool openAfterRepeats = false;
    whenModalBoxShows(seen, [key, &openAfterRepeats](QMessageBox& box) {
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &box;
        const QString text = key == Qt::Key_Y   ? QStringLiteral("y")
                             : key == Qt::Key_N ? QStringLiteral("n")
                                                : QString();
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        for (int repeat = 0; repeat < 5; ++repeat)
            for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                QKeyEvent event(type, key, modifiers, text, /*autorep=*/true);
                QApplication::sendEvent(focus, &event);
            }
        QTest::qWait(300); // a letter's button clicks itself a moment later
        openAfterRepeats = box.isVisible();
        QTest::keyClick(&box, Qt::Key_N); // a fresh press
    });
    QTest::mouseClick(clearListButton(window), Qt::LeftButton);
    QVERIFY(openAfterRepeats);
    QCOMPARE(seen.title, QStringLiteral("Kivra Tools"));
    QCOMPARE(linesOf(*ticketList(window)), QStringList{"1 2 3 4 5 6"});
}

// Where the system says which keys are down (Windows), that decides, not the repeat
// flag: Wine loses the release of a key whose press closed a window and flags the
// next press a repeat, while its own state had the key up. A key the system had down
// at the opening answers nothing until its release, repeats and all.
void TestMessageBox::systemStateDecides_data()
{
    QTest::addColumn<bool>("downAtOpening");
    QTest::newRow("up when the box opened: a press flagged a repeat answers") << false;
    QTest::newRow("held when the box opened: nothing answers before its release") << true;
}

namespace {
bool returnDown = false;
std::optional<KeysDown> scriptedKeys()
{
    KeysDown down;
    down.set(0x0d, returnDown); // VK_RETURN
    return down;
}
} // namespace

void TestMessageBox::systemStateDecides()
{
    QFETCH(bool, downAtOpening);
    returnDown = downAtOpening;
    QtMessageService messages(scriptedKeys);
    StdRandomSource random;
    RecordingOpener opener;
    ToolsWindow window{{messages, random, opener}};
    window.show();
    setLines(*ticketList(window), {"1 2 3 4 5 6"});
    SeenBox seen;
    bool openAfterRepeats = false;
    whenModalBoxShows(seen, [&openAfterRepeats, downAtOpening](QMessageBox& box) {
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &box;
        const auto send = [focus](QEvent::Type type) {
            QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, 0x1c, 0x0d, 0, QStringLiteral("\r"),
                            /*autorep=*/true);
            QApplication::sendEvent(focus, &event);
        };
        if (downAtOpening) {
            for (int repeat = 0; repeat < 5; ++repeat) {
                send(QEvent::KeyRelease); // Qt's own release of each repeat
                send(QEvent::KeyPress);
            }
            QTest::qWait(300);
            openAfterRepeats = box.isVisible();
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, 0x1c, 0x0d, 0);
            QApplication::sendEvent(focus, &release);
            returnDown = false;
        } else {
            openAfterRepeats = true;
        }
        send(QEvent::KeyPress); // the next press, flagged a repeat
        QTest::qWait(300);
        if (box.isVisible()) // not answered: Yes, so that the check below fails
            box.done(QMessageBox::Yes);
    });
    QTest::mouseClick(clearListButton(window), Qt::LeftButton);
    QVERIFY(openAfterRepeats);
    QCOMPARE(linesOf(*ticketList(window)), QStringList{"1 2 3 4 5 6"}); // answered No, the default
}

// The same with a key held down on a real X server, whose own auto-repeat sends the
// repeats: Return held on "Clear List" opens the question and answers nothing.
void TestMessageBox::heldKeyOnAnXServer()
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (QGuiApplication::platformName() != QLatin1String("xcb") || xdotool.isEmpty())
        QSKIP("needs an X server and xdotool: the run on Xvfb has both");
    RealBoxes real;
    ToolsWindow& window = real.window;
    QVERIFY(real.activate());
    clearListButton(window)->setFocus();
    QTRY_VERIFY(clearListButton(window)->hasFocus());

    SeenBox seen;
    bool openWhileHeld = false;
    QProcess held;
    // Answered only once the key is up: a repeat after the answer would press Clear
    // List again, as a held key does.
    bool answered = false;
    whenModalBoxShows(seen, [&openWhileHeld, &held, &answered](QMessageBox& box) {
        const bool up = QTest::qWaitFor([&held] { return held.state() == QProcess::NotRunning; }, 20000);
        QTest::qWait(300); // the release and any last repeats have arrived
        openWhileHeld = up && box.isVisible();
        QTest::keyClick(&box, Qt::Key_N);
        answered = true;
    });
    // On a loaded machine a repeat still queued when the key came up presses Clear
    // List once more after the answer, as a held key does: that question is declined.
    QTimer again;
    connect(&again, &QTimer::timeout, &again, [&answered] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && answered)
            box->reject();
    });
    again.start(50);
    held.start(
        QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("'%1' keydown Return; sleep 1.8; '%1' keyup Return").arg(xdotool)});
    QTRY_VERIFY_WITH_TIMEOUT(!seen.title.isEmpty(), 20000);
    QVERIFY(held.state() == QProcess::NotRunning || held.waitForFinished(10000));
    QCOMPARE(held.exitCode(), 0);
    QVERIFY(openWhileHeld);
    QCOMPARE(linesOf(*ticketList(window)), QStringList{"1 2 3 4 5 6"});
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
