// SPDX-License-Identifier: MIT
// Both windows through a screen reader's eyes, and with the keyboard alone.
#include "checkerwindow.h"
#include "toolswindow.h"
#include "windowtesting.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <set>

using namespace kivra;

namespace {

// Every object the accessible tree of the window reaches.
void collect(QAccessibleInterface* node, std::set<QObject*>& reached, int depth = 0)
{
    if (!node || depth > 20)
        return;
    if (node->object())
        reached.insert(node->object());
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), reached, depth + 1);
}

QString accessibleName(QObject* object)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(object);
    return node ? node->text(QAccessible::Name) : QString();
}

// The focus cycle of a window, with the name a screen reader speaks for each stop.
template <class W>
void everyStopIsNamedAndReachable(W& window)
{
    std::set<QObject*> reached;
    collect(QAccessible::queryAccessibleInterface(&window), reached);
    for (QWidget* stop : window.controls().tabCycle()) {
        QVERIFY2(reached.count(stop), qPrintable(stop->objectName()));
        QVERIFY2(!accessibleName(stop).isEmpty(), qPrintable(stop->objectName()));
    }
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void everyStopIsNamed();
    void listsAndCurrentTicketAreReadable();
    void keyboardAlone_data();
    void keyboardAlone();
};

void TestAccessibility::names_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    for (const char* window : {"tools", "checker"}) {
        const QString w = QString::fromLatin1(window);
        QTest::addRow("%s first winning box", window) << w << "Text14" << "This weeks numbers, 1 of 6";
        QTest::addRow("%s last winning box", window) << w << "Text19" << "This weeks numbers, 6 of 6";
        QTest::addRow("%s leftmost entry box", window) << w << "Text13" << "Your numbers, 1 of 6";
        QTest::addRow("%s rightmost entry box", window) << w << "Text8" << "Your numbers, 6 of 6";
        QTest::addRow("%s current ticket", window) << w << "Text1" << "Current Number";
        QTest::addRow("%s ticket list", window) << w << "List1" << "Your numbers";
        QTest::addRow("%s results", window) << w << "List2" << "Winning Numbers";
        QTest::addRow("%s manual check", window) << w << "Command1" << "Manual Check";
    }
    QTest::newRow("tools pick, first") << "tools" << "Num(1)" << "Number Generator, 1 of 6";
    QTest::newRow("tools generator add") << "tools" << "Command8" << "Number Generator, Add";
    QTest::newRow("tools ticket add") << "tools" << "Command2" << "Add";
}

void TestAccessibility::names()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    Harness<ToolsWindow> tools;
    Harness<CheckerWindow> checker;
    QWidget& w = window == QLatin1String("tools") ? static_cast<QWidget&>(tools.window) : checker.window;
    w.show();
    QCOMPARE(accessibleName(w.findChild<QWidget*>(control)), name);
}

void TestAccessibility::everyStopIsNamed()
{
    Harness<ToolsWindow> tools;
    tools.window.show();
    everyStopIsNamedAndReachable(tools.window);
    Harness<CheckerWindow> checker;
    checker.window.show();
    everyStopIsNamedAndReachable(checker.window);
}

void TestAccessibility::listsAndCurrentTicketAreReadable()
{
    Harness<CheckerWindow> t;
    CheckerWindow& w = t.window;
    t.showActive();
    QTest::mouseClick(w.Command3, Qt::LeftButton);

    QAccessibleInterface* tickets = QAccessible::queryAccessibleInterface(w.List1);
    QVERIFY(tickets);
    QCOMPARE(tickets->childCount(), 2);
    QCOMPARE(tickets->child(1)->text(QAccessible::Name), QStringLiteral("1 2 3 4 5 6"));
    QVERIFY(tickets->child(1)->state().selected);

    QAccessibleInterface* results = QAccessible::queryAccessibleInterface(w.List2);
    QCOMPARE(results->childCount(), 2);
    QCOMPARE(results->child(0)->text(QAccessible::Name), QStringLiteral("45 3 2 21 33 4     3 numbers right"));

    QAccessibleInterface* current = QAccessible::queryAccessibleInterface(w.Text1);
    QCOMPARE(current->text(QAccessible::Value), QStringLiteral("1 2 3 4 5 6"));
}

// Tab to a command and press Space: the command runs as if clicked.
void TestAccessibility::keyboardAlone_data()
{
    QTest::addColumn<QString>("window");
    for (const char* window : {"tools", "checker"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

void TestAccessibility::keyboardAlone()
{
    QFETCH(QString, window);
    Harness<ToolsWindow> tools;
    Harness<CheckerWindow> checker;
    const bool isTools = window == QLatin1String("tools");
    CheckWindow& w = isTools ? static_cast<CheckWindow&>(tools.window) : checker.window;
    if (isTools) {
        tools.showActive();
        tools.messages.answers.push_back(false); // Clear List asks
        tools.random.push(0.0);                  // Generate: one run
        tools.random.pushDrawing({1, 2, 3, 4, 5, 6});
    } else {
        checker.showActive();
    }

    int buttons = 0;
    for (QWidget* stop : w.controls().tabCycle()) {
        // Walk there with Tab alone.
        for (int i = 0; i < 60 && QApplication::focusWidget() != stop; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), stop);
        if (auto* button = qobject_cast<QPushButton*>(stop)) {
            QSignalSpy clicked(button, &QPushButton::clicked);
            QTest::keyClick(button, Qt::Key_Space);
            QCOMPARE(clicked.count(), 1);
            ++buttons;
        }
    }
    QCOMPARE(buttons, isTools ? 8 : 3);
    if (isTools) {
        // Add, Manual Check, Remove, Clear List (No), Generate, the pick's Add, clear list.
        QCOMPARE(linesOf(*w.List1), QStringList{"1 2 3 4 5 6"});
        QVERIFY(linesOf(*w.List2).isEmpty());
        QCOMPARE(tools.messages.shown.size(), std::size_t{1});
    } else {
        // Manual Check, Add, then Auto Check from the first ticket on.
        QCOMPARE(linesOf(*w.List1), (QStringList{"45 3 2 21 33 4  ", "1 2 3 4 5 6", "2 3 4 6 1 5"}));
        QCOMPARE(linesOf(*w.List2), (QStringList{"45 3 2 21 33 4     3 numbers right",
                                                 "1 2 3 4 5 6   6 numbers right",
                                                 "2 3 4 6 1 5   6 numbers right"}));
    }
}

KIVRA_WIDGET_TEST_MAIN(TestAccessibility)

#include "tst_accessibility.moc"
