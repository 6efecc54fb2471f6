// SPDX-License-Identifier: MIT
// Pasting from another program's clipboard: an owner that answers, even some hundred
// milliseconds late, is pasted from with no message; one that answers late past the
// wait, or never, hangs nothing: a paste by Shift+Insert or the middle button says so
// within about a second and leaves the box as it was, and a number box's menu opens at
// once. Each case has a deadline of its own, so a wait that never ends fails here and
// soon. Runs on an X server only, where a clipboard's owner is another program;
// elsewhere the suite is skipped, which CTest shows.
#include "widgets/pastedtextfilter.h"
#include "windows/toolswindow.h"
#include "windowtesting.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest/QTest>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <thread>

using namespace kivra;

namespace {

// Ends the process with a failure when it is not dismissed in time: a paste that
// waits for ever never comes back to the test to fail it.
class Deadline {
public:
    Deadline(std::chrono::seconds within, const char* what)
        : watcher_([this, within, what] {
            std::unique_lock lock(mutex_);
            if (!done_.wait_for(lock, within, [this] { return dismissed_; })) {
                std::fprintf(stderr, "FAIL!  : %s did not end within %lld s\n", what,
                             static_cast<long long>(within.count()));
                std::fflush(stderr);
                std::_Exit(1);
            }
        })
    { }
    ~Deadline()
    {
        {
            std::lock_guard lock(mutex_);
            dismissed_ = true;
        }
        done_.notify_one();
        watcher_.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool dismissed_ = false;
    std::thread watcher_; // last: it starts once the rest stands
};

} // namespace

class TestClipboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            KIVRA_SKIP_SUITE("needs an X server: run through on-x-server.sh");
    }
    void pastesFromEveryOwner_data();
    void pastesFromEveryOwner();
};

void TestClipboard::pastesFromEveryOwner_data()
{
    QTest::addColumn<QString>("answerAfter"); // in ms, or "never"
    QTest::addColumn<bool>("pasted");
    QTest::newRow("answers at once") << "0" << true;
    QTest::newRow("answers after 300 ms") << "300" << true;
    QTest::newRow("answers after 1.5 s") << "1500" << false;
    QTest::newRow("never answers") << "never" << false;
}

void TestClipboard::pastesFromEveryOwner()
{
    QFETCH(QString, answerAfter);
    QFETCH(bool, pasted);
    // Two pastes and the menu: a second for each refused paste and a little more.
    const Deadline deadline(std::chrono::seconds(6), "pasting from the clipboard");
    QProcess owner;
    owner.start(QStringLiteral(KIVRA_CLIPBOARD_OWNER), {answerAfter, QStringLiteral("12")});
    QVERIFY(owner.waitForReadyRead(5'000));
    QCOMPARE(owner.readAllStandardOutput().trimmed(), QByteArray("ready"));
    Harness<ToolsWindow> t;
    ToolsWindow& w = t.window;
    t.showActive();
    QLineEdit* box = winningBoxes(w)[0];
    box->setFocus();
    QElapsedTimer clock;
    const auto timed = [&clock](const std::function<void()>& action) {
        clock.start();
        action();
        return clock.elapsed();
    };
    const auto pastes = [&] {
        QString said;
        // Shift+Insert replaces the selection; the middle button pastes where it is
        // clicked, into an empty box here.
        struct Paste {
            const char* how;
            QString before;
            std::function<void()> paste;
        };
        for (const Paste& each : {
                 Paste{"Shift+Insert", QStringLiteral("5"),
                       [box] {
                           box->selectAll();
                           QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
                       }},
                 Paste{"middle click", QString(),
                       [box] { QTest::mouseClick(box, Qt::MiddleButton, {}, box->rect().center()); }},
             }) {
            box->setText(each.before);
            const qint64 took = timed(each.paste);
            said += QStringLiteral("%1: %2 ms, the box holds \"%3\"; ")
                        .arg(QLatin1String(each.how))
                        .arg(took)
                        .arg(box->text());
            if (box->text() != (pasted ? QStringLiteral("12") : each.before))
                return std::make_pair(false, said);
            // Refused once a second's wait is over, and not long after.
            if (!pasted && (took < 900 || took > 1500))
                return std::make_pair(false, said);
        }
        return std::make_pair(true, said);
    };
    const auto [asExpected, said] = pastes();
    QVERIFY2(asExpected, qPrintable(said));
    QCOMPARE(t.messages.texts(), pasted ? QStringList() : QStringList(2, PastedTextFilter::kClipboardSilent));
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
