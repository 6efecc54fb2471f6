// SPDX-License-Identifier: MIT
// An unsorted list box of text lines with at most one selected line.
#pragma once

#include "linelistmodel.h"

#include <QListView>

namespace kivra {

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

private:
    LineListModel model_;
};

} // namespace kivra
