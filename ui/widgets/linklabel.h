// SPDX-License-Identifier: MIT
// A label that opens a link: with a click of the left button, with Return, Enter or
// Space while it has the focus, and through a screen reader's press action.
#pragma once

#include <QLabel>

namespace kivra {

class LinkLabel final : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

    // What a click does.
    void activate() { emit clicked(); }

    // The link's own blue wherever it reads against the background (a contrast of
    // kReads or more), else the theme's link colour where that reads, else the lighter
    // or darker shade of either that reads first.
    static constexpr double kReads = 4.5;
    [[nodiscard]] static QColor colourOn(const QPalette& palette);
    // The contrast ratio of two colours, 1 to 21, as the web's accessibility rules count it.
    [[nodiscard]] static double contrast(const QColor& a, const QColor& b);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColour();
};

} // namespace kivra
