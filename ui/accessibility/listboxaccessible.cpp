// SPDX-License-Identifier: MIT
// A list box as a screen reader sees it: the list and one object per line asked for.
#include "accessibility/listboxaccessible.h"

#include "platform/qtext.h"
#include "widgets/listbox.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QWindow>

namespace kivra {

namespace {

// One line of a list box. It holds its row, so the list box drops it whenever
// lines before it move.
class ListRowAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ListRowAccessible(ListBox* list, int row)
        : list_(list)
        , row_(row)
    { }

    bool isValid() const override
    {
        return list_ && row_ >= 0 && static_cast<std::size_t>(row_) < list_->lines().size();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return list_ ? QAccessible::queryAccessibleInterface(list_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return toQt(list_->lines().line(static_cast<std::size_t>(row_)));
        // Its place, so that two lines alike still sound apart.
        if (t == QAccessible::Description)
            return QStringLiteral("line %1 of %2").arg(row_ + 1).arg(list_->lines().size());
        return {};
    }
    void setText(QAccessible::Text, const QString&) override { }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect area = list_->visualRect(list_->lines().index(row_));
        return QRect(list_->viewport()->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invisible = true;
            return state;
        }
        const QModelIndex index = list_->lines().index(row_);
        state.selectable = true;
        state.focusable = true;
        state.selected = list_->selectionModel()->isSelected(index);
        // The current line is the focus only while its list has it.
        state.focused = list_->hasFocus() && list_->currentIndex() == index;
        if (!list_->viewport()->rect().intersects(list_->visualRect(index))) {
#ifdef Q_OS_WIN
            // Qt's bridge to UI Automation leaves out an invisible child: a line out of
            // view is offscreen there, and stays reachable.
            state.offscreen = true;
#else
            state.invisible = true;
#endif
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override
    {
        return {toggleAction(), setFocusAction()};
    }
    QStringList keyBindingsForAction(const QString&) const override
    {
        return {};
    }
    void doAction(const QString& name) override
    {
        if (!isValid())
            return;
        // Selecting a line moves the check's cursor, as a click on it does.
        if (name == toggleAction()) {
            const bool selected = list_->listIndex() == row_;
            list_->setListIndex(selected ? -1 : row_);
        } else if (name == setFocusAction()) {
            list_->setFocus(Qt::OtherFocusReason);
            list_->setListIndex(row_);
        }
    }

    [[nodiscard]] const ListBox* list() const
    {
        return list_.data();
    }
    [[nodiscard]] int row() const
    {
        return row_;
    }

private:
    QPointer<ListBox> list_;
    int row_;
};

// The group that holds the lines a screen reader may walk (ListBox::offeredRows). It
// tells nothing itself: Orca takes a filler for layout and says nothing of it.
class ListLinesAccessible final : public QAccessibleInterface {
public:
    explicit ListLinesAccessible(const ListBoxAccessible* list)
        : list_(list)
    { }

    bool isValid() const override { return list_->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_->window(); }
    QAccessibleInterface* parent() const override { return const_cast<ListBoxAccessible*>(list_); }
    QAccessibleInterface* child(int index) const override
    {
        const ListBox::Rows rows = box()->offeredRows();
        return index >= 0 && index < rows.count ? list_->line(rows.first + index) : nullptr;
    }
    int childCount() const override { return box()->offeredRows().count; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* row = dynamic_cast<const ListRowAccessible*>(child);
        return row && row->list() == box() && row->isValid() ? box()->offeredChild(row->row()) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QModelIndex index = box()->indexAt(box()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? list_->line(index.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override
    {
        const QWidget* viewport = box()->viewport();
        return QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    }
    QAccessible::Role role() const override { return QAccessible::Client; }
    QAccessible::State state() const override { return {}; }

private:
    const ListBox* box() const { return static_cast<const ListBox*>(list_->object()); }
    const ListBoxAccessible* list_;
};

} // namespace

ListBoxAccessible::ListBoxAccessible(ListBox* list)
    : QAccessibleWidget(list, QAccessible::List)
{
    lines_ = QAccessible::registerAccessibleInterface(new ListLinesAccessible(this));
    // Rows that move or go lose their interfaces before the model changes: the list
    // box tells of a removed row while it still stands.
    const LineListModel* model = &list->lines();
    const auto from = [this](const QModelIndex&, int first, int) { forgetRows(first); };
    connections_ = {
        QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted, list, from),
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, list, from),
        QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, list, [this] { forgetRows(0); }),
    };
}

ListBoxAccessible::~ListBoxAccessible()
{
    for (const auto& connection : connections_)
        QObject::disconnect(connection);
    forgetRows(0);
    QAccessible::deleteAccessibleInterface(lines_);
}

ListBox* ListBoxAccessible::list() const
{
    return static_cast<ListBox*>(widget());
}

QString ListBoxAccessible::text(QAccessible::Text t) const
{
    // Whether there is anything to read, before a screen reader walks in, and where the
    // keys stand: with none selected, Down, Up and Home select line 1; else the
    // selected line is the one the screen reader is given as focused.
    if (t == QAccessible::Description) {
        const std::size_t lines = list()->lines().size();
        const QString count = lines == 0   ? QStringLiteral("empty")
                              : lines == 1 ? QStringLiteral("1 line")
                                           : QStringLiteral("%1 lines").arg(lines);
        return lines > 0 && list()->listIndex() < 0 ? count + QStringLiteral(", none selected") : count;
    }
    return QAccessibleWidget::text(t);
}

// On Windows the lines are the list's own children, at their rows, with no group:
// Qt's bridge to UI Automation finds a child's siblings through its parent, which is
// the list, and offers a group as an unnamed one; a UI Automation client asks for a
// list's lines one at a time, as it walks them.
int ListBoxAccessible::childCount() const
{
#ifdef Q_OS_WIN
    return static_cast<int>(list()->lines().size());
#else
    return 1;
#endif
}

QAccessibleInterface* ListBoxAccessible::child(int index) const
{
#ifdef Q_OS_WIN
    return line(index);
#else
    return index == 0 ? QAccessible::accessibleInterface(lines_) : nullptr;
#endif
}

QAccessibleInterface* ListBoxAccessible::line(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= list()->lines().size())
        return nullptr;
    if (const auto known = rows_.constFind(row); known != rows_.constEnd())
        return QAccessible::accessibleInterface(*known);
    // A screen reader that walks a long list asks for every line once: only the
    // lines asked for last are kept, so the objects stay few however long the list.
    while (rows_.size() >= kKeptRows) {
        const int oldest = asked_.front();
        asked_.pop_front();
        if (const auto kept = rows_.constFind(oldest); kept != rows_.constEnd()) {
            QAccessible::deleteAccessibleInterface(*kept);
            rows_.erase(kept);
        }
    }
    auto* line = new ListRowAccessible(list(), row);
    rows_.insert(row, QAccessible::registerAccessibleInterface(line));
    asked_.push_back(row);
    return line;
}

int ListBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (child && QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child)) == lines_)
        return 0;
    // A line is a child of the list by its row in the whole list (see the header).
    const auto* row = dynamic_cast<const ListRowAccessible*>(child);
    return row && row->list() == list() && row->isValid() ? row->row() : -1;
}

QAccessibleInterface* ListBoxAccessible::childAt(int x, int y) const
{
#ifdef Q_OS_WIN
    const QModelIndex index = list()->indexAt(list()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? line(index.row()) : nullptr;
#endif
    return list()->viewport()->geometry().contains(list()->mapFromGlobal(QPoint(x, y)))
               ? QAccessible::accessibleInterface(lines_)
               : nullptr;
}

QAccessibleInterface* ListBoxAccessible::focusChild() const
{
    if (!list()->hasFocus() || !list()->currentIndex().isValid())
        return nullptr;
    return line(list()->currentIndex().row());
}

void ListBoxAccessible::forgetRows(int from)
{
    // Called on every insertion: a list no screen reader has read holds no rows.
    if (rows_.isEmpty())
        return;
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (it.key() >= from) {
            QAccessible::deleteAccessibleInterface(it.value());
            it = rows_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(asked_, [this](int row) { return !rows_.contains(row); });
}

} // namespace kivra
