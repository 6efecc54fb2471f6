// SPDX-License-Identifier: MIT
// What a screen reader sees of a list box: a list that tells how many lines it holds,
// and lines that each tell their place in the whole list and have the list as their
// parent. Orca (43) counts a list aloud by walking every child it offers, one call
// over the bus each, and places an item among those children; so the list's one
// child is a layout group holding the lines a screen reader may walk (a window of a
// long list, ListBoxAccessible's lines group), and a line's index in the list is its
// row. Orca then says the list's own count and the line's own place, once each, at
// once at any length; offered as the list's children, the window's lines would be
// counted and placed within the window. Qt's own interface for list views needs the
// per-row layout that ListBox does without, and (Qt's fault, seen on 6.4.2) it
// reports the current line as focused even while the focus is elsewhere, which
// tst_workarounds fails on once Qt tells it right; this one reads the lines straight
// from the model.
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
    // The line of the row, made when first asked for; nullptr past the end.
    QAccessibleInterface* line(int row) const;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The lines from the row on have moved or gone: their interfaces go too.
    void forgetRows(int from);

private:
    ListBox* list() const;

    static constexpr qsizetype kKeptRows = 1024;
    QAccessible::Id lines_ = 0; // the group of offered lines
    mutable QHash<int, QAccessible::Id> rows_;
    mutable std::deque<int> asked_; // the rows of rows_, the oldest asked for first
    std::array<QMetaObject::Connection, 3> connections_;
};

} // namespace kivra
