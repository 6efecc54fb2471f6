// SPDX-License-Identifier: MIT
// A label that reports a click of the left button on it.
#pragma once

#include <QLabel>

namespace kivra {

class LinkLabel final : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace kivra
