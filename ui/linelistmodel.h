// SPDX-License-Identifier: MIT
// The lines of a list box, kept as one block of text so that a list of a million
// tickets costs little beyond the text itself and the check reads the lines in place.
#pragma once

#include "linecheck.h"

#include <QAbstractListModel>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kivra {

class LineListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] std::size_t size() const { return ends_.size(); }
    [[nodiscard]] std::string_view line(std::size_t row) const;
    // All the lines as they are kept, for the check to walk in place.
    [[nodiscard]] LineBlock block() const { return {text_, ends_}; }

    void append(std::string_view line);
    // All at once, as one insertion for the views.
    void append(std::span<const std::string> lines);
    // A block of lines kept the same way, as one insertion.
    void append(const LineBlock& lines);
    // False, and nothing changes, when the row names no line.
    bool removeAt(std::ptrdiff_t row);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::string text_;
    std::vector<std::size_t> ends_; // one past the last character of each line
};

} // namespace kivra
