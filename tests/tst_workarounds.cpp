// SPDX-License-Identifier: MIT
// The faults of Qt that our code works around, each shown on Qt's own widgets: every
// test here passes while Qt still has the fault, and fails once a Qt without it is
// installed, naming the code of ours that can then go.
#include "suiteskip.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>

namespace {

// This suite's own binary, run for one probe in a process of its own.
QProcess* probe(const char* which, const QProcessEnvironment& extra = {})
{
    auto* child = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KIVRA_PROBE"), QString::fromLatin1(which));
    for (const QString& key : extra.keys())
        environment.insert(key, extra.value(key));
    child->setProcessEnvironment(environment);
    child->start(QCoreApplication::applicationFilePath());
    return child;
}

} // namespace

class TestWorkarounds : public QObject {
    Q_OBJECT

private slots:
    void lineEditWordQueryAtTheEndNeverReturns();
    void lineEditMenuActionsHaveNoNames();
    void listViewCallsItsCurrentLineFocused();
    void fusionFrameLoadsImagePluginsAndStartsThreads();
    void fusionScrollBarStartsThreads();
};

// Qt 6.4's own interface for a QLineEdit answers "the word at the end of the text"
// (which Orca asks on Ctrl+Left) by looping for good: LineEditAccessible answers every
// text query itself. Once Qt answers, LineEditAccessible's text queries can go.
void TestWorkarounds::lineEditWordQueryAtTheEndNeverReturns()
{
    std::unique_ptr<QProcess> child(probe("word-at-end"));
    QVERIFY(child->waitForStarted());
    const bool answered = child->waitForFinished(5000);
    if (!answered)
        child->kill();
    child->waitForFinished();
    QVERIFY2(!answered, "Qt's own QLineEdit interface answers a word query at the text's end now: "
                        "LineEditAccessible's text queries can go (ui/accessibility/lineeditaccessible.h)");
}

// Number boxes build their menu themselves (Qt's asks the clipboard first) and give
// its actions the names Qt gives its own QLineEdit menu's (edit-paste, ...), by which
// tests and screen readers find them; Qt 6.4 gives its own none, 6.8 gives these.
// Where Qt names them, ours are Qt's names, in Qt's order.
void TestWorkarounds::lineEditMenuActionsHaveNoNames()
{
    QLineEdit box;
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList stock;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            stock << action->objectName();
    if (std::all_of(stock.cbegin(), stock.cend(), [](const QString& name) { return name.isEmpty(); })) {
        QVERIFY2(QT_VERSION < QT_VERSION_CHECK(6, 8, 0), "this Qt names no action of a line edit's menu");
        return;
    }
    // The names a number box's menu gives (tst_toolswindow holds the box to them).
    QCOMPARE(stock, (QStringList{"edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste", "edit-delete",
                                 "select-all"}));
}

// Qt 6.4's interface for a list view reports its current line as focused while the
// focus is on another control: one of the reasons ListBoxAccessible reads the lines
// itself. Once Qt tells it right, that reason is gone (the other, per-row layout that
// ListBox does without, stays).
void TestWorkarounds::listViewCallsItsCurrentLineFocused()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* list = new QListWidget;
    auto* button = new QPushButton(QStringLiteral("elsewhere"));
    layout->addWidget(list);
    layout->addWidget(button);
    list->addItems({QStringLiteral("1 2 3 4 5 6"), QStringLiteral("7 8 9 10 11 12")});
    list->setCurrentRow(1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());
    QAccessibleInterface* lines = QAccessible::queryAccessibleInterface(list);
    QVERIFY(lines && lines->childCount() == 2);
    QVERIFY2(lines->child(1)->state().focused,
             "Qt's list view no longer calls its current line focused while the focus is elsewhere: "
             "ListBoxAccessible (ui/accessibility/listboxaccessible.h) has that reason less");
}

// Qt 6.4's Fusion style reads its frame's border picture through every image plugin
// there is, and its first frame painted starts the raster engine's painting threads:
// FrameBox draws the same border without either. Once a stock frame does neither,
// FrameBox can go.
void TestWorkarounds::fusionFrameLoadsImagePluginsAndStartsThreads()
{
    if (QApplication::style()->name() != QLatin1String("fusion"))
        KIVRA_SKIP_SUITE("the fault is Fusion's, and this style is another");
    QProcessEnvironment loader;
    loader.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    std::unique_ptr<QProcess> child(probe("stock-frame", loader));
    QVERIFY(child->waitForFinished(60000));
    QCOMPARE(child->exitCode(), 0);
    const QString said = QString::fromLocal8Bit(child->readAllStandardOutput() + child->readAllStandardError());
    QVERIFY2(said.contains(QLatin1String("calling init: ")), "LD_DEBUG=files told nothing");
    const bool plugins = said.contains(QLatin1String("/imageformats/"));
    const bool threads = !said.contains(QLatin1String("threads started: 0"));
    QVERIFY2(plugins || threads, "a stock Fusion frame loads no image plugin and starts no thread now: "
                                 "FrameBox (ui/widgets/framebox.h) can go");
}

// Qt 6.4's raster engine hands a stock Fusion scroll bar's fills, which run the bar's
// length, to its painting threads, and waits for them on every paint: a list box draws
// its bars so that none is handed out. Once a stock bar starts no thread, that can go.
void TestWorkarounds::fusionScrollBarStartsThreads()
{
    if (QApplication::style()->name() != QLatin1String("fusion"))
        KIVRA_SKIP_SUITE("the fault is Fusion's, and this style is another");
    std::unique_ptr<QProcess> child(probe("stock-scroll-bar"));
    QVERIFY(child->waitForFinished(60000));
    QCOMPARE(child->exitCode(), 0);
    const QString said = QString::fromLocal8Bit(child->readAllStandardOutput());
    QVERIFY2(said.contains(QLatin1String("threads started: ")), qPrintable(said));
    QVERIFY2(!said.contains(QLatin1String("threads started: 0")),
             "a stock Fusion scroll bar starts no painting thread now: ScrollBarStyle "
             "(ui/widgets/scrollbarstyle.h) can go");
}

// The probes, each in a process of its own.
static int runProbe(const QString& which)
{
    if (which == QLatin1String("word-at-end")) {
        QLineEdit box(QStringLiteral("45 3 2"));
        box.show();
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(&box);
        int start = 0, end = 0;
        (void)text->textInterface()->textAtOffset(6, QAccessible::WordBoundary, &start, &end);
        return 0;
    }
    const QDir tasks(QStringLiteral("/proc/self/task"));
    const auto threads = [&tasks] { return tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); };
    if (which == QLatin1String("stock-scroll-bar")) {
        // A list's vertical bar, as long as a results list's.
        QScrollBar bar(Qt::Vertical);
        bar.setRange(0, 1000);
        bar.resize(bar.sizeHint().width(), 300);
        const qsizetype before = threads();
        QImage painted(bar.size(), QImage::Format_ARGB32_Premultiplied);
        bar.render(&painted);
        std::printf("threads started: %d\n", static_cast<int>(threads() - before));
        return 0;
    }
    if (which == QLatin1String("stock-frame")) {
        QWidget window;
        window.resize(560, 400);
        QGroupBox frame(QStringLiteral("Number Checker"), &window);
        frame.setGeometry(8, 8, 537, 353);
        const qsizetype before = threads();
        QImage painted(window.size(), QImage::Format_ARGB32_Premultiplied);
        window.render(&painted);
        std::printf("threads started: %d\n", static_cast<int>(threads() - before));
        return 0;
    }
    return 2;
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    if (const QString which = qEnvironmentVariable("KIVRA_PROBE"); !which.isEmpty())
        return runProbe(which);
    TestWorkarounds test;
    return kivra::testing::suiteStatus(QTest::qExec(&test, argc, argv));
}

#include "tst_workarounds.moc"
