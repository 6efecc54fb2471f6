// SPDX-License-Identifier: MIT
// Scripted services and helpers for the tests of both windows.
#pragma once

#include <QApplication>

#include "numberrules.h"
#include "platform/qtext.h"
#include "platform/services.h"
#include "scriptedrandom.h"
#include "suiteskip.h"
#include "widgets/listbox.h"
#include "windowcontrols.h"
#include "windows/controltable.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>

#include <algorithm>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Records every message; answers questions from a script.
class ScriptedMessages final : public kivra::MessageService {
public:
    struct Message {
        QString kind; // "warn" or "ask"
        QString title;
        QString text;
    };

    void warn(QWidget*, const QString& title, const QString& text) override
    {
        shown.push_back({QStringLiteral("warn"), title, text});
        if (onShow)
            onShow(text);
    }
    bool ask(QWidget*, const QString& title, const QString& text) override
    {
        shown.push_back({QStringLiteral("ask"), title, text});
        if (answers.empty()) {
            QTest::qFail("a question was asked that the test did not expect", __FILE__, __LINE__);
            return false;
        }
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }

    [[nodiscard]] QStringList texts() const
    {
        QStringList list;
        for (const auto& message : shown)
            list << message.text;
        return list;
    }

    std::vector<Message> shown;
    std::deque<bool> answers;
    std::function<void(const QString&)> onShow; // runs while a warning is up
};

class RecordingOpener final : public kivra::UrlOpener {
public:
    void open(const QUrl& url) override { opened.push_back(url); }
    std::vector<QUrl> opened;
};

// A window of type W with scripted services, built afresh by every test.
template <class W>
struct Harness {
    ScriptedMessages messages;
    ScriptedRandom random;
    RecordingOpener opener;
    W window{kivra::Services{messages, random, opener}};

    void showActive()
    {
        window.show();
        // A bare X server has no window manager to activate a new window.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

inline QStringList linesOf(const kivra::ListBox& list)
{
    QStringList lines;
    for (std::size_t i = 0; i < list.lines().size(); ++i) {
        const auto line = list.lines().line(i);
        lines << kivra::toQt(line);
    }
    return lines;
}

inline void setLines(kivra::ListBox& list, const QStringList& lines)
{
    list.lines().clear();
    for (const QString& line : lines)
        list.lines().append(kivra::toCore(line));
}

// The boxes in the order they stand on screen, left to right.
template <class Boxes>
std::vector<QLineEdit*> leftToRight(const Boxes& boxes)
{
    std::vector<QLineEdit*> sorted(boxes.begin(), boxes.end());
    std::sort(sorted.begin(), sorted.end(), [](const QLineEdit* a, const QLineEdit* b) { return a->x() < b->x(); });
    return sorted;
}

// What each box shows (&QLineEdit::text) or is named (&QObject::objectName), in the
// order the boxes stand on screen, left to right.
template <class Boxes, class Read>
QStringList leftToRight(const Boxes& boxes, Read read)
{
    QStringList each;
    for (const QLineEdit* box : leftToRight(boxes))
        each << std::invoke(read, box);
    return each;
}

// The rows of boxes of either window as they stand on screen: this week's numbers
// in their order, the next ticket's boxes numbered from right to left.
template <class W>
void checkRowsLeftToRight(const W& w)
{
    QCOMPARE(leftToRight(winningBoxes(w), &QObject::objectName),
             (QStringList{"Text14", "Text15", "Text16", "Text17", "Text18", "Text19"}));
    QCOMPARE(leftToRight(entryBoxes(w), &QObject::objectName),
             (QStringList{"Text13", "Text12", "Text11", "Text10", "Text9", "Text8"}));
}

// The ways text reaches a box without a key press: a user's, a screen reader's (the
// box's editable text), and Qt's own paste slot, which the filters do not see.
enum class Entry { ShiftInsert, ContextMenu, MiddleClick, Drop, InputMethod, ScreenReader, PasteSlot };

inline const char* entryName(Entry entry)
{
    switch (entry) {
    case Entry::ShiftInsert: return "shift+insert";
    case Entry::ContextMenu: return "context menu";
    case Entry::MiddleClick: return "middle click";
    case Entry::Drop: return "drop";
    case Entry::InputMethod: return "input method";
    case Entry::ScreenReader: return "screen reader";
    case Entry::PasteSlot: return "paste slot";
    }
    return "";
}

// The paste slot is left out: Qt cuts its text to the box's two characters before any
// rule sees it, so only the rule's last guard holds there (tst_toolswindow).
inline constexpr Entry kEntries[] = {Entry::ShiftInsert, Entry::ContextMenu, Entry::MiddleClick,
                                     Entry::Drop,        Entry::InputMethod, Entry::ScreenReader};

// Whether a refusal on that way in tells the user with "error: no letters": the ways
// a person takes do; a screen reader's edit and the paste slot leave the box as it was.
inline bool refusalIsTold(Entry entry)
{
    return entry != Entry::ScreenReader && entry != Entry::PasteSlot;
}

// The ways this platform has: the middle button's selection is an X11 thing.
inline std::vector<Entry> availableEntries()
{
    std::vector<Entry> entries;
    for (const Entry entry : kEntries)
        if (entry != Entry::MiddleClick || QApplication::clipboard()->supportsSelection())
            entries.push_back(entry);
    return entries;
}

// The context menu on show, if any.
inline QMenu* openMenu()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
            return menu;
    return nullptr;
}

// Enters the text at the box's cursor (a drop: at its end) the way a user would; false where that
// way is missing.
inline bool enterText(QLineEdit* box, const QString& text, Entry entry)
{
    box->setFocus();
    switch (entry) {
    case Entry::ShiftInsert:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        return true;
    case Entry::ContextMenu: {
        QApplication::clipboard()->setText(text);
        const QPoint at = box->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QApplication::sendEvent(box, &event);
        QMenu* menu = openMenu();
        if (!menu)
            return false;
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        if (paste)
            paste->trigger();
        menu->close();
        return paste != nullptr;
    }
    case Entry::MiddleClick: {
        if (!QApplication::clipboard()->supportsSelection())
            return false;
        QApplication::clipboard()->setText(text, QClipboard::Selection);
        QTest::mouseClick(box, Qt::MiddleButton, {}, QPoint(box->width() - 3, box->height() / 2));
        return true;
    }
    case Entry::Drop: {
        QMimeData data;
        data.setText(text);
        // Qt delivers a drop only where the drag entered before.
        const QPoint at(box->width() - 3, box->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(box, &drop);
        return true;
    }
    case Entry::InputMethod: {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(box, &event);
        return true;
    }
    case Entry::ScreenReader: {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        if (!accessible || !accessible->editableTextInterface())
            return false;
        accessible->editableTextInterface()->insertText(box->cursorPosition(), text);
        return true;
    }
    case Entry::PasteSlot: QApplication::clipboard()->setText(text); return QMetaObject::invokeMethod(box, "paste");
    }
    return false;
}

// Text that replaces part of a box: an input method's commit with a replacement range,
// and a paste over a selection. The box holds "12", its caret at the end; what it
// holds after. The fault was a box with room counted as if nothing were replaced.
struct ReplacingRow {
    const char* name;
    Entry entry;         // the way in; InputMethod replaces the range below
    int replaceFrom = 0; // from the caret, for an input method; a paste replaces all
    int replaceLength = 0;
    QString text;
    QString shown;
};

inline std::vector<ReplacingRow> replacingRows()
{
    return {
        {"input method: 3 for the 2", Entry::InputMethod, -1, 1, QStringLiteral("3"), QStringLiteral("13")},
        {"input method: fullwidth 34 for both", Entry::InputMethod, -2, 2, QStringLiteral("\uff13\uff14"),
         QStringLiteral("34")},
        {"input method: 345 for both, cut", Entry::InputMethod, -2, 2, QStringLiteral("345"), QStringLiteral("34")},
        {"shift+insert over the selection", Entry::ShiftInsert, 0, 0, QStringLiteral("34"), QStringLiteral("34")},
        {"context menu over the selection", Entry::ContextMenu, 0, 0, QStringLiteral("\uff13\uff14"),
         QStringLiteral("34")},
        {"paste slot over the selection", Entry::PasteSlot, 0, 0, QStringLiteral("34"), QStringLiteral("34")},
    };
}

inline void addReplacingRows()
{
    QTest::addColumn<int>("row");
    const auto rows = replacingRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        QTest::addRow("%s", rows[i].name) << int(i);
}

// One row, on a winning box and an entry box of a window of type W.
template <class W>
void checkReplacingRow(Harness<W>& t, const ReplacingRow& row)
{
    t.showActive();
    for (QLineEdit* box : {winningBoxes(t.window)[0], entryBoxes(t.window)[0]}) {
        box->setText(QStringLiteral("12"));
        box->setFocus();
        if (row.entry == Entry::InputMethod) {
            box->end(false);
            QInputMethodEvent event;
            event.setCommitString(row.text, row.replaceFrom, row.replaceLength);
            QApplication::sendEvent(box, &event);
        } else {
            box->selectAll();
            if (!QTest::qVerify(enterText(box, row.text, row.entry), "enterText", "the way in", __FILE__, __LINE__))
                return;
        }
        if (!QTest::qCompare(box->text(), row.shown, "box", "shown", __FILE__, __LINE__))
            return;
    }
    if (!QTest::qVerify(t.messages.shown.empty(), "messages", "none", __FILE__, __LINE__))
        return;
}

// The columns and rows of a test of the rule: every row on every way in.
inline void addRuleRows()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("row");
    const auto rows = numberRuleRows();
    for (const Entry entry : availableEntries())
        for (std::size_t i = 0; i < rows.size(); ++i)
            QTest::addRow("%s, %s", entryName(entry), rows[i].name.c_str()) << int(entry) << int(i);
}

// The number boxes' rule on a window of type W, one row on one way in: the text comes
// into a winning box and into the first box of the next ticket, empty before (a box
// holding "5" where the row is refused, which it keeps); then the check counts exactly
// what the boxes hold. Returns the messages other than the refusal, for the window's
// own checks.
template <class W>
QStringList checkRuleRow(Harness<W>& t, Entry entry, const RuleRow& row)
{
    W& w = t.window;
    t.showActive();
    QLineEdit* entryBox = entryBoxes(w)[0];
    const QString before = row.refused ? QStringLiteral("5") : QString();
    for (QLineEdit* box : {winningBoxes(w)[0], entryBox}) {
        box->setText(before);
        box->end(false);
        if (!enterText(box, row.text, entry)) {
            QTest::qFail("the way in is missing", __FILE__, __LINE__);
            return {};
        }
        if (!QTest::qCompare(box->text(), row.refused ? before : row.shown, "box", "expected", __FILE__, __LINE__))
            return {};
    }
    const auto refusals = [&t] { return t.messages.texts().count(QStringLiteral("error: no letters")); };
    const qsizetype told = row.refused && refusalIsTold(entry) ? 2 : 0;
    // A refusal of a drop is told once the drop is over.
    (void)QTest::qWaitFor([&] { return refusals() >= told; }, 2000);
    QTest::qWait(0);
    if (!QTest::qCompare(refusals(), told, "refusals", "told", __FILE__, __LINE__))
        return {};
    QStringList others = t.messages.texts();
    others.removeAll(QStringLiteral("error: no letters"));
    if (row.refused || row.shown.isEmpty())
        return others;

    // "Add" joins what the entry box holds; the check counts what the winning box holds:
    // the ticket of that number with 44 and 45, against it with 44 45 40 41 42, has 3 right.
    QTest::mouseClick(addButton(w), Qt::LeftButton);
    const QString added = kivra::toQt(ticketList(w)->lines().line(ticketList(w)->lines().size() - 1));
    if (!QTest::qVerify(added.startsWith(row.shown + QLatin1Char(' ')), "added", qPrintable(added), __FILE__, __LINE__))
        return {};
    const QStringList winning{row.shown, "44", "45", "40", "41", "42"};
    const auto boxes = winningBoxes(w);
    for (std::size_t i = 1; i < boxes.size(); ++i)
        boxes[i]->setText(winning[static_cast<qsizetype>(i)]);
    const QString ticket = row.shown + QStringLiteral(" 44 45 10 11 12");
    setLines(*ticketList(w), {ticket});
    resultList(w)->lines().clear();
    ticketList(w)->setListIndex(-1);
    QTest::mouseClick(manualCheckButton(w), Qt::LeftButton);
    QTest::qCompare(linesOf(*resultList(w)), QStringList{ticket + QStringLiteral("   3 numbers right")}, "results",
                    "expected", __FILE__, __LINE__);
    return others;
}

// Every control of the table stands on the window as the table says: its kind,
// container, place and size in pixels, text and settings.
inline void compareWithTable(QWidget& window, std::span<const kivra::Control> table)
{
    using namespace kivra;
    const auto px = [](int twips) { return twipsToPixels(twips); };
    for (const Control& control : table) {
        const QString name = QString::fromLatin1(control.name);
        const QByteArray where = "control " + name.toLatin1();
        if (control.kind == Kind::Timer) {
            // What a person could ever see of the timer is that it never runs.
            auto* timer = window.findChild<QTimer*>(name);
            QVERIFY2(timer, where);
            QVERIFY2(!timer->isActive(), where);
            continue;
        }
        auto* widget = window.findChild<QWidget*>(name);
        QVERIFY2(widget, where);
        const QString container = *control.container ? QString::fromLatin1(control.container) : QString();
        QCOMPARE(widget->parentWidget() == &window ? QString() : widget->parentWidget()->objectName(), container);
        QCOMPARE(widget->pos(), QPoint(px(control.left), px(control.top)));

        const QSize tableSize(px(control.width), px(control.height));
        const QString text = QString::fromUtf8(control.text);
        switch (control.kind) {
        case Kind::Label:
        case Kind::Link: {
            auto* label = qobject_cast<QLabel*>(widget);
            QVERIFY2(label, where);
            QCOMPARE(label->text(), text);
            QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
            QCOMPARE(label->autoFillBackground(), bool(control.flags & Opaque));
            QCOMPARE(label->wordWrap(), bool(control.flags & (WrapCut | WrapGrow)));
            if (control.flags & AutoSize)
                QCOMPARE(label->size(), label->sizeHint());
            else if (control.flags & WrapGrow)
                QCOMPARE(label->size(), QSize(tableSize.width(), label->heightForWidth(tableSize.width())));
            else
                QCOMPARE(label->size(), tableSize);
            break;
        }
        case Kind::TextBox: {
            auto* box = qobject_cast<QLineEdit*>(widget);
            QVERIFY2(box, where);
            QCOMPARE(box->text(), text);
            QCOMPARE(box->size(), tableSize);
            QCOMPARE(box->isReadOnly(), bool(control.flags & Locked));
            QCOMPARE(box->maxLength(), (control.flags & MaxTwo) ? 2 : 32767);
            break;
        }
        case Kind::Button: {
            auto* button = qobject_cast<QPushButton*>(widget);
            QVERIFY2(button, where);
            QCOMPARE(button->text(), text);
            QCOMPARE(button->size(), tableSize);
            break;
        }
        case Kind::ListBox: {
            auto* list = qobject_cast<ListBox*>(widget);
            QVERIFY2(list, where);
            QCOMPARE(linesOf(*list), text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
            QCOMPARE(list->listIndex(), -1);
            QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
            QCOMPARE(list->size(), tableSize);
            break;
        }
        case Kind::Frame: {
            auto* frame = qobject_cast<QGroupBox*>(widget);
            QVERIFY2(frame, where);
            QCOMPARE(frame->title(), text);
            QCOMPARE(frame->size(), tableSize);
            break;
        }
        case Kind::Picture: {
            auto* picture = qobject_cast<QLabel*>(widget);
            QVERIFY2(picture, where);
            QVERIFY2(!picture->pixmap().isNull(), where);
            // The control is exactly its picture's size, which is the table's size.
            QCOMPARE(picture->pixmap().deviceIndependentSize().toSize(), tableSize);
            QCOMPARE(picture->size(), tableSize);
            QVERIFY2(!picture->pixmap().hasAlphaChannel(), where);
            break;
        }
        case Kind::Timer: break;
        }
        QCOMPARE(widget->isHidden(), bool(control.flags & Hidden));
        QCOMPARE(widget->isEnabled(), !(control.flags & Disabled));
    }
}

// A place and size in the window's own pixels, worked out by hand from the twips
// of the window's description: a wrong number in a control table shows here.
struct Place {
    const char* control;
    QRect rect;
};

inline void checkPlaces(QWidget& window, std::initializer_list<Place> places)
{
    for (const Place& place : places) {
        auto* widget = window.findChild<QWidget*>(QString::fromLatin1(place.control));
        QVERIFY2(widget, place.control);
        const QRect shown(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        QVERIFY2(shown == place.rect, qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                                     .arg(QLatin1String(place.control))
                                                     .arg(shown.x())
                                                     .arg(shown.y())
                                                     .arg(shown.width())
                                                     .arg(shown.height())));
    }
}

// No two visible controls of one container overlap, but for the pairs named; the
// boxes of a row share their one-pixel border, as they are laid out.
inline void checkNothingOverlaps(QWidget& window, const std::set<std::pair<QString, QString>>& allowed = {})
{
    QList<QWidget*> containers = window.findChildren<QWidget*>();
    containers << &window;
    for (QWidget* container : containers) {
        if (!qobject_cast<QGroupBox*>(container) && container != &window)
            continue;
        std::vector<QWidget*> shown;
        for (QObject* child : container->children())
            if (auto* widget = qobject_cast<QWidget*>(child);
                widget && widget->isVisibleTo(&window) && !widget->isWindow())
                shown.push_back(widget);
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const QString a = shown[i]->objectName(), b = shown[j]->objectName();
                if (allowed.count({a, b}) || allowed.count({b, a}))
                    continue;
                const QRect common = shown[i]->geometry().intersected(shown[j]->geometry());
                QVERIFY2(common.isEmpty() || common.width() <= 1 || common.height() <= 1,
                         qPrintable(a + QStringLiteral(" overlaps ") + b));
            }
    }
}

// Follows Tab from the focus widget until it comes back, by object name.
inline QStringList tabCycle(QWidget& window, int limit = 80)
{
    QStringList names;
    QWidget* first = window.focusWidget();
    if (!first)
        return names;
    names << first->objectName();
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
        QWidget* now = window.focusWidget();
        if (now == first)
            break;
        names << (now ? now->objectName() : QStringLiteral("(none)"));
    }
    return names;
}

// main() of a widget test: each test's window closes, and the test runs on.
#define KIVRA_WIDGET_TEST_MAIN(TestClass)                                                                              \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        app.setQuitOnLastWindowClosed(false);                                                                          \
        TestClass test;                                                                                                \
        return kivra::testing::suiteStatus(QTest::qExec(&test, argc, argv));                                           \
    }
