// SPDX-License-Identifier: MIT
// An unsorted list box of text lines with at most one selected line.
#pragma once

#include "widgets/linelistmodel.h"

#include <QAccessible>
#include <QListView>
#include <QStaticText>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kivra {

// Lets a map keyed by std::string be searched with a std::string_view.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Every line has the same height, so the view places rows by arithmetic. QListView
// itself lays out all rows again after every insertion or removal, which on a list of
// a million tickets makes each command cost tens of milliseconds; this view keeps no
// per-row layout at all. It stays a QListView, so keyboard, mouse and accessibility
// work as for any list.
class ListBox final : public QListView {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent = nullptr);

    // Whether the list draws its frame once more above its viewport and scroll bars at
    // a fractional scale, where this Qt paints them over the frame's bottom line (see
    // framecover.h; tst_highdpi holds it to what this Qt paints).
    static constexpr bool kCoversItsFrame = true;

    [[nodiscard]] LineListModel& lines() { return model_; }
    [[nodiscard]] const LineListModel& lines() const { return model_; }

    // The selected line's row, or -1 when none is selected.
    [[nodiscard]] int listIndex() const;
    // Selects the row and scrolls it into view; -1 leaves no selection.
    void setListIndex(int row);

    // The lines a screen reader is offered to walk (the children of the list's lines
    // group): all of a short list; of a long one, a window around the current line,
    // or else the lines in view. A screen reader walks every child it is offered, one
    // call over the bus each: a minute and more for 100,000 lines.
    struct Rows {
        int first = 0;
        int count = 0;
    };
    static constexpr int kOfferedRows = 128;
    [[nodiscard]] Rows offeredRows() const;
    // The child the row is offered as, or -1 while it is not offered.
    [[nodiscard]] int offeredChild(int row) const;

    // Draws the list's frame; the overlay at fractional scales uses it.
    void paintFrame(QPainter& painter) { drawFrame(&painter); }

    // Each of these replaces QListView's own, which reads its per-row layout.
    // A row's place from its number alone.
    QRect visualRect(const QModelIndex& index) const override;
    // The row under a point, by division.
    QModelIndex indexAt(const QPoint& point) const override;
    // Moves the scroll bar only; no layout to consult.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // Skips QListView's layout of every row: only the scroll bars follow the count.
    void doItemsLayout() override;
    // Measures the lines again, then lets QListView forget its state.
    void reset() override;

protected:
    // The scroll bars' values, with no layout offset to add.
    int horizontalOffset() const override;
    int verticalOffset() const override;
    // Up, down, page and end keys by row arithmetic.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // The rows a rectangle covers, by division.
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    // The scroll bars from the row count and the widest line.
    void updateGeometries() override;
    // Paints the visible rows only, without QListView's per-item bookkeeping.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Scrolls the viewport; QListView's would also move its laid-out items.
    void scrollContentsBy(int dx, int dy) override;
    // Keep the widths and tell screen readers, skipping QListView's relayout.
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    // Tell screen readers by row, where QListView would by its layout.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    bool event(QEvent* event) override;

private:
    [[nodiscard]] int rowHeight() const;
    [[nodiscard]] int contentWidth() const;
    [[nodiscard]] int lineWidth(std::string_view line) const;
    void measureAdvances() const;
    // lineWidth of an all-ASCII line, the advances known; -1 past ASCII.
    [[nodiscard]] int asciiLineWidth(std::string_view line) const;
    // The advances of `size` ASCII bytes added up, in 64ths of a pixel; -1 past ASCII.
    [[nodiscard]] std::int64_t advanceSum(const unsigned char* bytes, std::size_t size) const;
    void countWidths(int first, int last, int change);
    void measureAll();
    void tellRow(int row, QAccessible::Event type);
    // Tells a screen reader of the rows inserted since it was last told.
    void tellInserted();
    // The rows start to end, of those a screen reader is offered.
    void tellRows(int start, int end, QAccessible::Event type);
    // The offered line `child` (its index among the offered lines).
    void tellOffered(int child, QAccessible::Event type);
    void coverFrameIfNeeded();
    // Its scroll bars in the list's style, drawn without Qt's painting threads where
    // that is Fusion.
    void styleScrollBars();
    // True when the rows made a scroll bar appear or go, and the bars are laid out.
    bool showOrHideScrollBarsNow();

    LineListModel model_;
    // Rows inserted and not yet told: told once the command that added them has
    // returned, after what it says of itself (Orca works through an event a row
    // first, over half a second for 128, before it speaks a notification sent later).
    struct Untold {
        int first;
        int last;
    };
    std::optional<Untold> untold_;
    QWidget* frameCover_ = nullptr; // at fractional scales only
    // The first row to paint again at the next layout, where one changed.
    std::optional<int> changedFrom_ = 0;
    void changedFrom(int row) { changedFrom_ = changedFrom_ ? std::min(*changedFrom_, row) : row; }
    // The lines on show, laid out, by their text: a few pages' worth at most.
    std::unordered_map<std::string, QStaticText, TextHash, std::equal_to<>> shown_;
    mutable int rowHeight_ = 0;  // 0 until measured; the font decides it
    bool enteringFocus_ = false; // within focusInEvent, on Windows
    // How many lines are how wide, in pixels: the widest is known after any removal,
    // and a list of a million lines with a few dozen widths costs a few dozen entries.
    std::map<int, std::size_t> widths_;
    int widest_ = 0; // pixels the widest line needs, margins included
    // The advances of the ASCII characters in 64ths of a pixel, once measured.
    mutable std::array<std::int32_t, 128> advances_{};
    mutable bool advancesKnown_ = false;
    // The last kEnd bytes of a line measured, and their advances added up.
    static constexpr std::size_t kEnd = 16;
    mutable std::array<std::uint64_t, kEnd / 8> lastEnd_{};
    mutable std::int64_t lastEndWidth_ = -1;
};

} // namespace kivra
