// SPDX-License-Identifier: MIT
// The lines of a list box, kept in blocks of a few thousand lines, each one text and
// where each line ends in it: a list of a million tickets costs little beyond the text
// itself, the check reads the lines in place, and removing a line moves only its block.
#pragma once

#include "linecheck.h"

#include <QAbstractListModel>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace kivra {

class LineListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // A block holds at most this many lines; removal leaves them fewer.
    static constexpr std::size_t kBlockLines = kListBlockLines;

    [[nodiscard]] std::size_t size() const { return rows_; }
    [[nodiscard]] std::string_view line(std::size_t row) const;

    // Calls `each` with each line from row `first` to `last`, block by block.
    template <class Each>
    void forEachLine(std::size_t first, std::size_t last, Each&& each) const
    {
        if (first > last || last >= rows_)
            return;
        for (auto [block, row] = place(first); first <= last; ++block, row = 0) {
            const std::size_t lastHere = std::min(blocks_[block].size() - 1, row + (last - first));
            blocks_[block].forEachLine(row, lastHere, each);
            first += lastHere - row + 1;
        }
    }

    // Both checks' walk (Manual Check's over one line, Auto Check's over the rest) over
    // up to `steps` lines from row `first` on, wherever the list keeps them.
    [[nodiscard]] CheckedBlocks check(std::size_t first, std::size_t steps, const WinningNumbers& winning) const;

    // How many blocks the lines are kept in.
    [[nodiscard]] std::size_t blockCount() const { return blocks_.size(); }

    void append(std::string_view line);
    // Many lines at once, as one insertion for the views.
    void append(const Lines& lines);
    // Blocks of lines, each of kBlockLines at most, taken as they are: a check's results.
    void append(std::vector<Lines>&& blocks);
    // False, and nothing changes, when the row names no line.
    bool removeAt(std::ptrdiff_t row);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // The block that holds a row, and the row's place in it.
    struct Place {
        std::size_t block;
        std::size_t row;
    };
    [[nodiscard]] Place place(std::size_t row) const;
    void startBlock();
    void add(std::string_view line);

    std::vector<Lines> blocks_;
    std::vector<std::size_t> firstRows_; // the row of each block's first line
    std::size_t rows_ = 0;
};

} // namespace kivra
