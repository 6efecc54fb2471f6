// SPDX-License-Identifier: MIT
#include "listbox.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace kivra {

// Shows the model's lines by computing each row's place from one shared row height and the scroll
// bars' values, both in pixels. Painting, hit tests, selection and scrolling all use that sum, so
// they must agree on rowHeight() and the two offsets. Changes in the model reach the view through
// rowsInserted, rowsAboutToBeRemoved and reset, which keep the widest line known or ask for a
// later layout; updateGeometries then fits the scroll ranges. Several overrides call
// QAbstractItemView directly, to pass over QListView's own layout.
ListBox::ListBox(QWidget* parent) : QListView(parent)
{
    setModel(&model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    // The offsets are used as pixels, so the bars must not count in items.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

int ListBox::listIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ListBox::setListIndex(int row)
{
    if (row < 0) {
        selectionModel()->clearSelection();
        // With no current line left, moveCursor starts afresh: the next Down goes to row 0.
        selectionModel()->clearCurrentIndex();
        return;
    }
    const QModelIndex index = model_.index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

// Measured on first use and kept until event() sets it back to 0. It is at least 1, because other
// methods divide by it.
int ListBox::rowHeight() const
{
    if (rowHeight_ == 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.text = QStringLiteral("0");
        // Without this flag the style would leave the text out of the size.
        option.features |= QStyleOptionViewItem::HasDisplay;
        rowHeight_ = std::max(1, style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height());
    }
    return rowHeight_;
}

// At least the viewport's width, so a selected short line is marked right across.
int ListBox::contentWidth() const
{
    return std::max(widest_, viewport()->width());
}

// Takes rows already in the model; an empty range, such as 0 to -1 from reset() on an empty list,
// measures nothing. Of lines with 10, 8 and 12 bytes in turn, the first and third are measured.
void ListBox::noteWidth(int first, int last)
{
    // Only a line with more characters than any before can be wider by much, so the
    // text is measured only then: appending stays cheap.
    for (int row = first; row <= last; ++row) {
        const std::string_view line = model_.line(static_cast<std::size_t>(row));
        if (line.size() <= longestChars_)
            continue;
        longestChars_ = line.size();
        const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        // A longer text can still be narrower, as with many thin letters, so the old maximum
        // stands unless beaten.
        widest_ = std::max(widest_, fontMetrics().horizontalAdvance(text) + 2 * fontMetrics().averageCharWidth());
    }
}

// In viewport coordinates: with rows 16 high and the list scrolled by 40, row 3 is at 48 - 40 = 8.
QRect ListBox::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != &model_)
        return {};
    const int h = rowHeight();
    return QRect(-horizontalOffset(), index.row() * h - verticalOffset(), contentWidth(), h);
}

QModelIndex ListBox::indexAt(const QPoint& point) const
{
    const int y = point.y() + verticalOffset();
    // Division rounds towards zero, so without this test a y of -5 would count as row 0.
    if (y < 0 || point.x() < 0 || point.x() >= viewport()->width())
        return {};
    const int row = y / rowHeight();
    return row < model_.rowCount() ? model_.index(row) : QModelIndex();
}

void ListBox::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    // Rows may have come since the scroll bars were last set; setting them is cheap.
    updateGeometries();
    const int h = rowHeight();
    const int top = index.row() * h;
    const int height = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    // The scroll bar keeps the value within its range, so a target near either end needs no check
    // here.
    switch (hint) {
    case PositionAtTop:
        bar->setValue(top);
        break;
    case PositionAtBottom:
        bar->setValue(top + h - height);
        break;
    case PositionAtCenter:
        bar->setValue(top + h / 2 - height / 2);
        break;
    // Moves no further than needed: with rows of 16 in a height of 100, scrolled to 0, row 7 ends
    // at 128, so the bar goes to 28. A row in full view moves nothing.
    case EnsureVisible:
        if (top < bar->value())
            bar->setValue(top);
        else if (top + h > bar->value() + height)
            bar->setValue(top + h - height);
        break;
    }
}

void ListBox::doItemsLayout()
{
    // Nothing per row to lay out: only the scroll bars follow the row count.
    QAbstractItemView::doItemsLayout();
}

// The widest line only ever grows in noteWidth, so a reset must start from zero and measure the
// new content.
void ListBox::reset()
{
    widest_ = 0;
    longestChars_ = 0;
    noteWidth(0, model_.rowCount() - 1);
    QListView::reset();
}

int ListBox::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int ListBox::verticalOffset() const
{
    return verticalScrollBar()->value();
}

// Gives the row a key leads to, held within the list by the clamp at the end. Without a current
// line, -1 stands in for it, so Down gives row 0 and Page Up is clamped to 0.
QModelIndex ListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int rows = model_.rowCount();
    if (rows == 0)
        return {};
    // One row less than fits, so a page step keeps a line in sight: height 100 with rows of 16
    // gives 5. A very low view still moves by 1.
    const int page = std::max(1, viewport()->height() / rowHeight() - 1);
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    int row = current;
    switch (action) {
    case MoveUp:
    case MovePrevious:
        row = current < 0 ? 0 : current - 1;
        break;
    case MoveDown:
    case MoveNext:
        row = current + 1;
        break;
    case MovePageUp:
        row = current - page;
        break;
    case MovePageDown:
        row = current < 0 ? page : current + page;
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
    case MoveRight:
        return currentIndex();
    }
    return model_.index(std::clamp(row, 0, rows - 1));
}

void ListBox::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    const int h = rowHeight();
    // A drag upwards may give a rectangle with its bottom above its top; normalized() puts them in
    // order.
    const QRect area = rect.normalized();
    const int first = std::max(0, (area.top() + verticalOffset()) / h);
    const int last = std::min(model_.rowCount() - 1, (area.bottom() + verticalOffset()) / h);
    if (first > last) {
        // An area below the last line still passes the command on, so that one which clears the
        // old selection does so.
        selectionModel()->select(QItemSelection(), command);
        return;
    }
    selectionModel()->select(QItemSelection(model_.index(first), model_.index(last)), command);
}

QRegion ListBox::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        const QRect top = visualRect(model_.index(range.top()));
        const QRect bottom = visualRect(model_.index(range.bottom()));
        // A range is a run of adjoining rows, so its first and last rectangles united cover those
        // between.
        region += top.united(bottom);
    }
    return region;
}

void ListBox::updateGeometries()
{
    const int h = rowHeight();
    const QSize area = viewport()->size();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setSingleStep(h);
    vertical->setPageStep(area.height());
    // The furthest scroll puts the last row at the bottom: 100 rows of 16 in a height of 200 give
    // 1400. A list that fits gets 0.
    vertical->setRange(0, std::max(0, model_.rowCount() * h - area.height()));
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setSingleStep(fontMetrics().averageCharWidth());
    horizontal->setPageStep(area.width());
    horizontal->setRange(0, std::max(0, widest_ - area.width()));
    QAbstractItemView::updateGeometries();
}

void ListBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const int h = rowHeight();
    const QRect area = event->rect();
    const int first = std::max(0, (area.top() + verticalOffset()) / h);
    const int last = std::min(model_.rowCount() - 1, (area.bottom() + verticalOffset()) / h);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex current = currentIndex();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model_.index(row);
        // A fresh copy for each row, so one row's selected or focus state does not carry over to
        // the next.
        QStyleOptionViewItem itemOption = option;
        itemOption.rect = visualRect(index);
        if (selectionModel()->isSelected(index))
            itemOption.state |= QStyle::State_Selected;
        if (index == current && hasFocus())
            itemOption.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, itemOption, index);
    }
}

void ListBox::resizeEvent(QResizeEvent* event)
{
    QAbstractItemView::resizeEvent(event);
    updateGeometries();
}

void ListBox::scrollContentsBy(int dx, int dy)
{
    QAbstractItemView::scrollContentsBy(dx, dy);
}

void ListBox::rowsInserted(const QModelIndex& parent, int start, int end)
{
    // The width is noted before the layout is scheduled, so the scroll range set there includes
    // the new lines.
    noteWidth(start, end);
    QAbstractItemView::rowsInserted(parent, start, end);
    scheduleDelayedItemsLayout();
}

void ListBox::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    // The rows are still in the model here; a layout at once would count them, while the delayed
    // one runs after they have gone.
    scheduleDelayedItemsLayout();
}

bool ListBox::event(QEvent* event)
{
    // Must come before the base class handles the event, so that a layout it starts measures the
    // new height.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        rowHeight_ = 0;
    return QListView::event(event);
}

} // namespace kivra
