// SPDX-License-Identifier: MIT
// What a screen reader sees of a list box: a list whose children are the lines it
// offers (ListBox::offeredRows: all of a short list, a window of a long one), each
// telling its place in the whole list, and the list how many lines it holds. Qt's
// own interface for list views needs the per-row layout that ListBox does without,
// and (Qt's fault, seen on 6.4.2) it reports the current line as focused even while
// the focus is elsewhere, which tst_workarounds fails on once Qt tells it right;
// this one reads the lines straight from the model.
#pragma once

#include <QAccessibleWidget>
#include <QHash>

#include <array>
#include <deque>

namespace kivra {

class ListBox;

class ListBoxAccessible final : public QAccessibleWidget {
public:
    explicit ListBoxAccessible(ListBox* list);
    ~ListBoxAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The lines from the row on have moved or gone: their interfaces go too.
    void forgetRows(int from);

private:
    ListBox* list() const;

    static constexpr qsizetype kKeptRows = 1024;
    mutable QHash<int, QAccessible::Id> rows_;
    mutable std::deque<int> asked_; // the rows of rows_, the oldest asked for first
    std::array<QMetaObject::Connection, 3> connections_;
};

} // namespace kivra
