// SPDX-License-Identifier: MIT
// A picture control: one of the program's drawings at its own logical size, drawn
// for the pixel ratio it is painted at.
#pragma once

#include <QLabel>
#include <QString>

namespace kivra {

class Picture final : public QLabel {
public:
    // The drawing of the resource at path (name.bmp, with name@2x.bmp and name@3x.bmp
    // beside it for denser screens).
    explicit Picture(const QString& path, QWidget* parent = nullptr);

protected:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    bool event(QEvent* event) override;
#else
    void paintEvent(QPaintEvent* event) override;
#endif

private:
    void load(qreal devicePixelRatio);

    QString path_;
};

} // namespace kivra
