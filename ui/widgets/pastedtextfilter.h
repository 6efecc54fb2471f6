// SPDX-License-Identifier: MIT
// Text that enters a number box without a key press: a paste (Shift+Insert, the
// middle button, the context menu), a drop, an input method's commit. Copied text
// brings characters nobody sees (its line break, no-break and zero-width spaces,
// direction marks, joiners), which would make a box that shows "1" count as no
// number, or show its digits in another order. They are dropped before the text
// reaches the box, so the box's two characters are visible ones, and what is cut to
// fit is never half a character; what can be seen stays as it is.
#pragma once

#include <QClipboard>
#include <QObject>
#include <QString>

class QLineEdit;
class QMenu;

namespace kivra {

// The text without line and paragraph breaks, tabs and other control characters,
// spaces of every kind, format characters (zero-width, direction controls), every
// other character Unicode means to be drawn as nothing (joiners, variation selectors,
// fillers), the blank braille pattern, and private-use and unassigned code points.
[[nodiscard]] QString visibleText(const QString& text);

class PastedTextFilter final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void watch(QLineEdit& box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void paste(QLineEdit& box, QClipboard::Mode mode);
    // The box's own menu, with its Paste going through this filter. The key filter
    // refuses Ctrl+V, Ctrl+Z and the like in these boxes, so the menu shows no shortcuts.
    static QMenu* contextMenu(QLineEdit& box);
};

} // namespace kivra
