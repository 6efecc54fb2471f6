// SPDX-License-Identifier: MIT
// A locked text box: the user can focus it and select its text, not edit it.
#pragma once

#include <QLineEdit>

namespace kivra {

// Qt draws no caret in a read-only box, and the Windows style no focus on a box's
// frame, so a locked box with the focus showed nothing of it there. It shows a
// steady caret where the keys stand, as Windows' own read-only boxes do.
class LockedBox final : public QLineEdit {
public:
    explicit LockedBox(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kivra
