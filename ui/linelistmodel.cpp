// SPDX-License-Identifier: MIT
#include "linelistmodel.h"
#include "qtext.h"

namespace kivra {

// Keeps the lines back to back in one string, with a list of where each ends, so that a line
// begins where the one before it ends: "ab" and "c" are "abc" with ends 2 and 3. Reading a line
// copies nothing, and the view holds only until the text next changes. Each change runs between
// the model's begin and end calls, which keep attached views in step. The row given to line() must
// exist; data() and removeAt() check theirs first.
std::string_view LineListModel::line(std::size_t row) const
{
    const std::size_t begin = row == 0 ? 0 : ends_[row - 1];
    return std::string_view(text_).substr(begin, ends_[row] - begin);
}

void LineListModel::append(std::string_view line)
{
    const int row = static_cast<int>(ends_.size());
    beginInsertRows({}, row, row);
    text_.append(line);
    ends_.push_back(text_.size());
    endInsertRows();
}

void LineListModel::append(std::span<const std::string> lines)
{
    if (lines.empty())
        return;
    const int first = static_cast<int>(ends_.size());
    // The last row is inclusive: three lines after five are rows 5 to 7.
    beginInsertRows({}, first, first + static_cast<int>(lines.size()) - 1);
    for (const auto& line : lines) {
        text_.append(line);
        ends_.push_back(text_.size());
    }
    endInsertRows();
}

void LineListModel::append(const LineBlock& lines)
{
    if (lines.size() == 0)
        return;
    const int first = static_cast<int>(ends_.size());
    beginInsertRows({}, first, first + static_cast<int>(lines.size()) - 1);
    const std::size_t offset = text_.size();
    text_.append(lines.text.substr(0, lines.ends.back()));
    // The block counts its ends from its own start: after 10 characters, ends 2 and 5 become 12
    // and 15.
    for (const std::size_t end : lines.ends)
        ends_.push_back(offset + end);
    endInsertRows();
}

bool LineListModel::removeAt(std::ptrdiff_t row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= ends_.size())
        return false;
    const auto index = static_cast<std::size_t>(row);
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    const std::size_t length = ends_[index] - begin;
    beginRemoveRows({}, static_cast<int>(row), static_cast<int>(row));
    text_.erase(begin, length);
    ends_.erase(ends_.begin() + row);
    // Later lines have moved down by the removed length: ends 2, 3, 7 without row 1 become 2, 6.
    for (auto it = ends_.begin() + row; it != ends_.end(); ++it)
        *it -= length;
    endRemoveRows();
    return true;
}

void LineListModel::clear()
{
    beginResetModel();
    // Swapping with an empty string gives the memory back, which clear() need not do.
    std::string().swap(text_);
    std::vector<std::size_t>().swap(ends_);
    endResetModel();
}

int LineListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(ends_.size());
}

QVariant LineListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= ends_.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const std::string_view text = line(static_cast<std::size_t>(index.row()));
    return toQt(text);
}

} // namespace kivra
