// SPDX-License-Identifier: MIT
// A list's lines in blocks, and the check over them.
#include "widgets/linelistmodel.h"

#include "platform/qtext.h"

#include <algorithm>

namespace kivra {

LineListModel::Place LineListModel::place(std::size_t row) const
{
    const auto after = std::upper_bound(firstRows_.begin(), firstRows_.end(), row);
    const auto block = static_cast<std::size_t>(after - firstRows_.begin()) - 1;
    return {block, row - firstRows_[block]};
}

std::string_view LineListModel::line(std::size_t row) const
{
    const auto [block, local] = place(row);
    return blocks_[block].line(local);
}

CheckedBlocks LineListModel::check(std::size_t first, std::size_t steps, const WinningNumbers& winning) const
{
    CheckedBlocks done;
    if (first >= rows_)
        return done;
    // Block by block from the one that holds the first line to check.
    for (auto [block, row] = place(first); block < blocks_.size() && done.checked < steps; ++block, row = 0)
        CheckLines(blocks_[block], row, steps - done.checked, winning, done);
    return done;
}

void LineListModel::startBlock()
{
    // A full block gives back what its text grew into beyond its size (up to as much
    // again: a string doubles as it grows).
    if (!blocks_.empty())
        blocks_.back().shrink();
    blocks_.emplace_back();
    firstRows_.push_back(rows_);
}

void LineListModel::add(std::string_view line)
{
    if (blocks_.empty() || blocks_.back().size() >= kBlockLines)
        startBlock();
    blocks_.back().append(line);
    ++rows_;
}

void LineListModel::append(std::string_view line)
{
    const int row = static_cast<int>(rows_);
    beginInsertRows({}, row, row);
    add(line);
    endInsertRows();
}

void LineListModel::append(const Lines& lines)
{
    if (lines.size() == 0)
        return;
    const int first = static_cast<int>(rows_);
    beginInsertRows({}, first, first + static_cast<int>(lines.size()) - 1);
    // A block's worth of text at a time, not line by line.
    for (std::size_t done = 0; done < lines.size();) {
        if (blocks_.empty() || blocks_.back().size() >= kBlockLines)
            startBlock();
        Lines& block = blocks_.back();
        const std::size_t count = std::min(kBlockLines - block.size(), lines.size() - done);
        block.append(lines, done, count);
        done += count;
        rows_ += count;
    }
    endInsertRows();
}

void LineListModel::append(std::vector<Lines>&& blocks)
{
    std::size_t count = 0;
    for (const Lines& block : blocks)
        count += block.size();
    if (count == 0)
        return;
    const int first = static_cast<int>(rows_);
    beginInsertRows({}, first, first + static_cast<int>(count) - 1);
    // The last block gives back its room, as when a block is started; the blocks taken
    // keep theirs, an eighth at most beyond what they foretold, not copied to lose it.
    if (!blocks_.empty())
        blocks_.back().shrink();
    for (Lines& block : blocks) {
        if (block.empty())
            continue;
        firstRows_.push_back(rows_);
        rows_ += block.size();
        blocks_.push_back(std::move(block));
    }
    endInsertRows();
}

bool LineListModel::removeAt(std::ptrdiff_t row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= rows_)
        return false;
    const auto [index, local] = place(static_cast<std::size_t>(row));
    beginRemoveRows({}, static_cast<int>(row), static_cast<int>(row));
    Lines& block = blocks_[index];
    block.erase(local);
    --rows_;
    for (std::size_t later = index + 1; later < firstRows_.size(); ++later)
        --firstRows_[later];
    if (block.empty()) {
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(index));
        firstRows_.erase(firstRows_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    endRemoveRows();
    return true;
}

void LineListModel::clear()
{
    beginResetModel();
    std::vector<Lines>().swap(blocks_);
    std::vector<std::size_t>().swap(firstRows_);
    rows_ = 0;
    endResetModel();
}

int LineListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_);
}

QVariant LineListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= rows_)
        return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    return toQt(line(static_cast<std::size_t>(index.row())));
}

} // namespace kivra
