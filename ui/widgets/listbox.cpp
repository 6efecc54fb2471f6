// SPDX-License-Identifier: MIT
// The list box: rows placed by arithmetic, painted directly, measured as they come.
#include "widgets/listbox.h"

#include "platform/qtext.h"
#include "widgets/framecover.h"
#include "widgets/scrollbarstyle.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStaticText>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <limits>
#include <vector>

namespace kivra {

ListBox::ListBox(QWidget* parent)
    : QListView(parent)
{
    setModel(&model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Opaque, a scroll bar that moves repaints itself alone, not the window and the
    // frames beneath it.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        bar->setAutoFillBackground(true);
    styleScrollBars();
}

void ListBox::styleScrollBars()
{
    QStyle* const unthreaded = ScrollBarStyle::forBarsOf(style());
    QStyle* const bars = unthreaded ? unthreaded : style();
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        if (bar->style() != bars)
            bar->setStyle(bars);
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
        selectionModel()->clearCurrentIndex();
        return;
    }
    const QModelIndex index = model_.index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

ListBox::Rows ListBox::offeredRows() const
{
    const int lines = static_cast<int>(model_.size());
#ifdef Q_OS_WIN
    // UI Automation walks a list sibling by sibling and counts nothing by itself: every
    // line is offered, as the list's own child (ListBoxAccessible).
    return {0, lines};
#endif
    if (lines <= kOfferedRows)
        return {0, lines};
    const QModelIndex current = currentIndex();
    const int around = current.isValid() ? current.row() : std::max(indexAt(QPoint(0, 0)).row(), 0);
    // A quarter of the window before it, the rest after, as reading goes on down.
    return {std::clamp(around - kOfferedRows / 4, 0, lines - kOfferedRows), kOfferedRows};
}

int ListBox::offeredChild(int row) const
{
    const Rows rows = offeredRows();
    const int offset = row - rows.first;
    return offset >= 0 && offset < rows.count ? offset : -1;
}

int ListBox::rowHeight() const
{
    if (rowHeight_ == 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.text = QStringLiteral("0");
        option.features |= QStyleOptionViewItem::HasDisplay;
        rowHeight_ = std::max(1, style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height());
    }
    return rowHeight_;
}

int ListBox::contentWidth() const
{
    return std::max(widest_, viewport()->width());
}

void ListBox::measureAdvances() const
{
    const QFontMetricsF metrics(font());
    for (std::size_t code = 0; code < advances_.size(); ++code)
        advances_[code] = std::max(1, qRound(metrics.horizontalAdvance(QChar(static_cast<char16_t>(code))) * 64));
    advancesKnown_ = true;
    lastEndWidth_ = -1;
}

// Eight bytes at a time: one test that all are ASCII, and the advances added in two
// sums, so that no add waits on the one before it. -1 for a byte past ASCII.
inline std::int64_t ListBox::advanceSum(const unsigned char* bytes, std::size_t size) const
{
    constexpr std::uint64_t kHigh = 0x8080808080808080;
    std::int64_t even = 0, odd = 0;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        if ((word & kHigh) != 0)
            return -1;
        even += advances_[bytes[i]] + advances_[bytes[i + 2]] + advances_[bytes[i + 4]] + advances_[bytes[i + 6]];
        odd += advances_[bytes[i + 1]] + advances_[bytes[i + 3]] + advances_[bytes[i + 5]] + advances_[bytes[i + 7]];
    }
    for (; i < size; ++i) {
        if (bytes[i] >= advances_.size())
            return -1;
        even += advances_[bytes[i]];
    }
    return even + odd;
}

// Inlined where a results list's thousands of lines are measured: a call a line
// cost as much as the adding.
inline int ListBox::asciiLineWidth(std::string_view line) const
{
    // A list's lines often end alike (a results list's "   3 numbers right"): the
    // sum of the last kEnd bytes is kept, and a line that ends as the one before did
    // adds up only what comes before.
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t size = line.size();
    if (size < kEnd) {
        const std::int64_t width = advanceSum(bytes, size);
        return width < 0 ? -1 : static_cast<int>((width + 63) / 64);
    }
    std::array<std::uint64_t, kEnd / 8> end;
    std::memcpy(end.data(), bytes + size - kEnd, kEnd);
    const std::int64_t front = advanceSum(bytes, size - kEnd);
    if (front < 0)
        return -1;
    if (end != lastEnd_ || lastEndWidth_ < 0) {
        const std::int64_t sum = advanceSum(bytes + size - kEnd, kEnd);
        if (sum < 0)
            return -1;
        lastEnd_ = end;
        lastEndWidth_ = sum;
    }
    return static_cast<int>((front + lastEndWidth_ + 63) / 64);
}

int ListBox::lineWidth(std::string_view line) const
{
    // Lines are digits, points, spaces and a few words: their advances added up are
    // their width. Added in 64ths of a pixel, as Qt's own text layout adds them, the
    // sum is a chain of integer adds, a few nanoseconds a line, where adding reals
    // cost several times that on every result line of an Auto Check. Anything past
    // ASCII Qt measures.
    if (!advancesKnown_)
        measureAdvances();
    if (const int width = asciiLineWidth(line); width >= 0)
        return width;
    return fontMetrics().horizontalAdvance(toQt(line));
}

void ListBox::countWidths(int first, int last, int change)
{
    const auto count = [&](int width, std::size_t lines) {
        auto& have = widths_[width];
        have = change > 0 ? have + lines : have - lines;
        if (have == 0)
            widths_.erase(width);
    };
    // Many lines at once (Auto Check's results, a loaded list) are tallied by width
    // first: the map is then touched once a width, not once a line.
    constexpr int kTallied = 4096;
    const auto rows = [&](auto&& each) {
        model_.forEachLine(static_cast<std::size_t>(first), static_cast<std::size_t>(last), each);
    };
    if (last - first < 64) {
        rows([&](std::string_view line) { count(lineWidth(line), 1); });
    } else {
        std::vector<std::size_t> tally(kTallied);
        if (!advancesKnown_)
            measureAdvances();
        rows([&](std::string_view line) {
            int width = asciiLineWidth(line);
            if (width < 0)
                width = lineWidth(line);
            if (width < kTallied)
                ++tally[static_cast<std::size_t>(width)];
            else
                count(width, 1);
        });
        for (int width = 0; width < kTallied; ++width)
            if (tally[static_cast<std::size_t>(width)] != 0)
                count(width, tally[static_cast<std::size_t>(width)]);
    }
    widest_ = widths_.empty() ? 0 : widths_.rbegin()->first + 2 * fontMetrics().averageCharWidth();
}

void ListBox::measureAll()
{
    advancesKnown_ = false;
    widths_.clear();
    countWidths(0, model_.rowCount() - 1, +1);
}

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
    switch (hint) {
    case PositionAtTop: bar->setValue(top); break;
    case PositionAtBottom: bar->setValue(top + h - height); break;
    case PositionAtCenter: bar->setValue(top + h / 2 - height / 2); break;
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
    // Nothing per row to lay out: the scroll bars follow the row count, and only the
    // rows from the first that changed are painted again, none when they all lie
    // below the view (lines added to a long list).
    updateGeometries();
    if (changedFrom_) {
        // In 64 bits: the rows of a long list lie far below the view.
        const qint64 top = qint64{*changedFrom_} * rowHeight() - verticalOffset();
        if (top < viewport()->height())
            viewport()->update(
                QRect(0, static_cast<int>(std::max<qint64>(0, top)), viewport()->width(), viewport()->height()));
    }
    changedFrom_.reset();
}

void ListBox::reset()
{
    changedFrom_ = 0;
    untold_.reset(); // the lines told of next are the new ones
    measureAll();
    QListView::reset();
    showOrHideScrollBarsNow();
}

bool ListBox::showOrHideScrollBarsNow()
{
    // Qt shows or hides a scroll bar in a queued call after its range changes, and
    // each such call lays the bars out and paints them again. A bar that appears
    // narrows the view, whose new range queues one more call, and that one comes after
    // the repaint: both bars were painted twice. When rows make a bar appear or go,
    // the bars are laid out now, so that the one repaint shows the list as it ends up.
    if (!isVisible())
        return false;
    const QSize area = viewport()->size();
    const bool vertical = qint64{model_.rowCount()} * rowHeight() > area.height();
    const bool horizontal = widest_ > area.width();
    if (vertical == verticalScrollBar()->isVisibleTo(this) && horizontal == horizontalScrollBar()->isVisibleTo(this))
        return false;
    doItemsLayout();
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &request);
    return true;
}

int ListBox::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int ListBox::verticalOffset() const
{
    return verticalScrollBar()->value();
}

QModelIndex ListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int rows = model_.rowCount();
    if (rows == 0)
        return {};
    const int page = std::max(1, viewport()->height() / rowHeight() - 1);
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    int row = current;
    switch (action) {
    case MoveUp:
    case MovePrevious: row = current < 0 ? 0 : current - 1; break;
    case MoveDown:
    case MoveNext: row = current + 1; break;
    case MovePageUp: row = current - page; break;
    case MovePageDown: row = current < 0 ? page : current + page; break;
    case MoveHome: row = 0; break;
    case MoveEnd: row = rows - 1; break;
    case MoveLeft:
    case MoveRight: return currentIndex();
    }
    return model_.index(std::clamp(row, 0, rows - 1));
}

void ListBox::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    const int h = rowHeight();
    const QRect area = rect.normalized();
    const int first = std::max(0, (area.top() + verticalOffset()) / h);
    const int last = std::min(model_.rowCount() - 1, (area.bottom() + verticalOffset()) / h);
    if (first > last) {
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
    vertical->setRange(0, std::max(0, model_.rowCount() * h - area.height()));
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setSingleStep(fontMetrics().averageCharWidth());
    horizontal->setPageStep(area.width());
    horizontal->setRange(0, std::max(0, widest_ - area.width()));
    QAbstractItemView::updateGeometries();
    if (frameCover_)
        frameCover_->raise(); // above scroll bars that came since
}

void ListBox::paintEvent(QPaintEvent* event)
{
    // Rows drawn directly: a line is plain text in one font, so the delegate's layout,
    // eliding and shaping on every paint are work for nothing. Each line's laid-out
    // text is kept while it is on show, so a step down the list shapes one new line.
    QPainter painter(viewport());
    const int h = rowHeight();
    const QRect area = event->rect();
    const int first = std::max(0, (area.top() + verticalOffset()) / h);
    const int last = std::min(model_.rowCount() - 1, (area.bottom() + verticalOffset()) / h);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QPalette::ColorGroup group = isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    const QFontMetrics metrics = fontMetrics();
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, this) + 1;
    const int baseline = (h - metrics.height()) / 2;
    const QModelIndex current = currentIndex();
    if (shown_.size() > 4 * static_cast<std::size_t>(viewport()->height() / h + 2))
        shown_.clear();
    painter.setFont(font());
    const auto drawFocus = [&](const QRect& rect, bool selected) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect;
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    };
    // An empty list shows its focus where line 1 will stand, as Windows' own lists do:
    // neither Fusion nor the Windows style shows it on the list's frame.
    if (model_.rowCount() == 0 && hasFocus())
        drawFocus(QRect(-horizontalOffset(), -verticalOffset(), contentWidth(), h), false);
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model_.index(row);
        const QRect rect = visualRect(index);
        const bool selected = selectionModel()->isSelected(index);
        if (selected)
            painter.fillRect(rect, option.palette.brush(group, QPalette::Highlight));
        painter.setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        const std::string_view line = model_.line(static_cast<std::size_t>(row));
        auto known = shown_.find(line);
        if (known == shown_.end()) {
            QStaticText text(toQt(line));
            text.setTextFormat(Qt::PlainText);
            text.prepare(QTransform(), font());
            known = shown_.emplace(std::string(line), std::move(text)).first;
        }
        painter.drawStaticText(rect.left() + margin, rect.top() + baseline, known->second);
        // The focus frame shows where the keys stand: on the current line, or with
        // none current (nothing selected) on line 1, which Down, Up and Home select.
        const bool keysStandHere = current.isValid() ? index == current : row == 0;
        if (keysStandHere && hasFocus())
            drawFocus(rect, selected);
    }
}

void ListBox::resizeEvent(QResizeEvent* event)
{
    QAbstractItemView::resizeEvent(event);
    updateGeometries();
    if (frameCover_)
        frameCover_->setGeometry(rect());
}

void ListBox::coverFrameIfNeeded()
{
    if constexpr (!kCoversItsFrame)
        return;
    const qreal ratio = devicePixelRatioF();
    const bool fractional = ratio != std::floor(ratio);
    if (fractional && !frameCover_) {
        frameCover_ = new FrameCover(this, [this](QPainter& painter) { paintFrame(painter); });
        frameCover_->setGeometry(rect());
        frameCover_->show();
    }
    if (frameCover_) {
        frameCover_->setVisible(fractional);
        frameCover_->raise();
    }
}

void ListBox::scrollContentsBy(int dx, int dy)
{
    QAbstractItemView::scrollContentsBy(dx, dy);
}

void ListBox::rowsInserted(const QModelIndex& parent, int start, int end)
{
    countWidths(start, end, +1);
    changedFrom(start);
    QAbstractItemView::rowsInserted(parent, start, end);
    if (!showOrHideScrollBarsNow())
        scheduleDelayedItemsLayout();
    // Qt's list view tells nothing of new rows; a screen reader should hear of new
    // results, once the command has told its outcome. A walk that adds thousands at
    // once tells only its first thousand.
    if (!QAccessible::isActive())
        return;
    if (untold_) {
        untold_ = Untold{std::min(untold_->first, start), std::max(untold_->last, end)};
        return;
    }
    untold_ = Untold{start, end};
    QMetaObject::invokeMethod(this, &ListBox::tellInserted, Qt::QueuedConnection);
}

void ListBox::tellInserted()
{
    if (!untold_)
        return;
    const Untold rows = *untold_;
    untold_.reset();
    const int last = std::min(rows.last, model_.rowCount() - 1);
    if (QAccessible::isActive() && rows.first <= last)
        tellRows(rows.first, last, QAccessible::ObjectCreated);
}

void ListBox::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    countWidths(start, end, -1);
    changedFrom(start);
    tellInserted(); // a line is told of as made before it is told of as gone
    if (QAccessible::isActive())
        tellRows(start, end, QAccessible::ObjectDestroyed);
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    scheduleDelayedItemsLayout();
}

// Both skip QListView's own, whose events name rows by its per-row layout, which
// this view does not keep.
void ListBox::focusInEvent(QFocusEvent* event)
{
#ifdef Q_OS_WIN
    // The line Qt makes current on the way in is not told as the focus there: the
    // list's own focus follows at once, and a UI Automation screen reader would speak
    // both. Orca takes that line's focus to say the list's name with the line's place.
    enteringFocus_ = true;
#endif
    QAbstractItemView::focusInEvent(event);
    enteringFocus_ = false;
    // Qt makes the first line current on the way in when none is, unselected: the keys
    // then started from it (Down went to line 2; Up and Home did nothing, and line 1
    // was never said). With no line selected none is current, so Down, Up and Home
    // select line 1.
    if (listIndex() < 0 && currentIndex().isValid())
        selectionModel()->clearCurrentIndex();
}

void ListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (QAccessible::isActive() && current.isValid() && hasFocus() && !enteringFocus_)
        tellRow(current.row(), QAccessible::Focus);
    QAbstractItemView::currentChanged(current, previous);
}

void ListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (QAccessible::isActive()) {
        for (const QModelIndex& index : deselected.indexes())
            tellRow(index.row(), QAccessible::SelectionRemove);
        for (const QModelIndex& index : selected.indexes())
            tellRow(index.row(), QAccessible::SelectionAdd);
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

void ListBox::tellRows(int start, int end, QAccessible::Event type)
{
    // Of the first thousand, those a screen reader is offered: the window of offered
    // rows is found once, not once a row.
    const Rows offered = offeredRows();
    const int last = std::min({end, start + 999, offered.first + offered.count - 1});
    for (int row = std::max(start, offered.first); row <= last; ++row)
        tellOffered(row - offered.first, type);
}

void ListBox::tellRow(int row, QAccessible::Event type)
{
    if (const int child = offeredChild(row); child >= 0)
        tellOffered(child, type); // else a line a screen reader is not offered
}

void ListBox::tellOffered(int child, QAccessible::Event type)
{
    // The list's one child holds the offered lines (ListBoxAccessible); an event
    // names the line's own object, whose index in the list is its row.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
#ifdef Q_OS_WIN
    QAccessibleInterface* lines = list; // the lines are the list's own children there
#else
    QAccessibleInterface* lines = list ? list->child(0) : nullptr;
#endif
    if (QAccessibleInterface* line = lines ? lines->child(child) : nullptr) {
        QAccessibleEvent event(line, type);
        QAccessible::updateAccessibility(&event);
    }
}

bool ListBox::event(QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal)
        coverFrameIfNeeded();
    const bool measures = event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange;
    if (measures)
        rowHeight_ = 0;
    const bool result = QListView::event(event);
    if (measures) {
        if (event->type() == QEvent::StyleChange)
            styleScrollBars();
        shown_.clear();
        measureAll();
        updateGeometries();
    }
    return result;
}

} // namespace kivra
