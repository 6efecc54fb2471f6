// SPDX-License-Identifier: MIT
// An unsorted list box of text lines with at most one selected line.
#pragma once

#include "linelistmodel.h"

#include <QAccessible>

#include <QListView>

#include <array>
#include <map>

namespace kivra {

// Every line has the same height, so the view places rows by arithmetic. QListView
// itself lays out all rows again after every insertion or removal, which on a list of
// a million tickets makes each command cost tens of milliseconds; this view keeps no
// per-row layout at all. It stays a QListView, so keyboard, mouse and accessibility
// work as for any list.
class ListBox final : public QListView {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent = nullptr);

    [[nodiscard]] LineListModel& lines() { return model_; }
    [[nodiscard]] const LineListModel& lines() const { return model_; }

    // The selected line's row, or -1 when none is selected.
    [[nodiscard]] int listIndex() const;
    // Selects the row and scrolls it into view; -1 leaves no selection.
    void setListIndex(int row);

    // Draws the list's frame; the overlay at fractional scales uses it.
    void paintFrame(QPainter& painter) { drawFrame(&painter); }

    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;
    void reset() override;

protected:
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    bool event(QEvent* event) override;

private:
    [[nodiscard]] int rowHeight() const;
    [[nodiscard]] int contentWidth() const;
    [[nodiscard]] int lineWidth(std::string_view line) const;
    void countWidths(int first, int last, int change);
    void measureAll();
    void tellRow(int row, QAccessible::Event type);
    void coverFrameIfNeeded();

    LineListModel model_;
    QWidget* frameCover_ = nullptr; // at fractional scales only
    mutable int rowHeight_ = 0; // 0 until measured; the font decides it
    // How many lines are how wide, in pixels: the widest is known after any removal,
    // and a list of a million lines with a few dozen widths costs a few dozen entries.
    std::map<int, std::size_t> widths_;
    int widest_ = 0; // pixels the widest line needs, margins included
    mutable std::array<qreal, 128> advances_{}; // of the ASCII characters; 0 until measured
};

} // namespace kivra
