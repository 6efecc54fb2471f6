// SPDX-License-Identifier: MIT
// The lines of a list box, kept in blocks of a few thousand lines, each one text and
// where each line ends in it: a list of a million tickets costs little beyond the text
// itself, the check reads the lines in place, and removing a line moves only its block.
#pragma once

#include "linecheck.h"

#include <QAbstractListModel>

#include <string>
#include <string_view>
#include <vector>

namespace kivra {

class LineListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // A block holds at most this many lines; removal leaves them fewer.
    static constexpr std::size_t kBlockLines = 4096;

    [[nodiscard]] std::size_t size() const { return rows_; }
    [[nodiscard]] std::string_view line(std::size_t row) const;

    // The blocks as the check walks them: the one that holds a row, and the row's
    // place in it; then each block after it in turn.
    struct Place {
        std::size_t block;
        std::size_t row;
    };
    [[nodiscard]] Place place(std::size_t row) const;
    [[nodiscard]] std::size_t blockCount() const { return blocks_.size(); }
    [[nodiscard]] LineBlock block(std::size_t index) const
    {
        return {blocks_[index].text, blocks_[index].ends};
    }

    void append(std::string_view line);
    // A block of lines, all at once, as one insertion for the views.
    void append(const LineBlock& lines);
    // False, and nothing changes, when the row names no line.
    bool removeAt(std::ptrdiff_t row);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Block {
        std::string text;
        std::vector<std::size_t> ends; // one past the last character of each line, in text
    };

    void add(std::string_view line);

    std::vector<Block> blocks_;
    std::vector<std::size_t> firstRows_; // the row of each block's first line
    std::size_t rows_ = 0;
};

} // namespace kivra
