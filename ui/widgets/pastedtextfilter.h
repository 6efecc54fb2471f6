// SPDX-License-Identifier: MIT
// Text that enters a number box without a key press: a paste (Shift+Insert, the
// middle button, the context menu), a drop, an input method's commit. Each goes
// through the number boxes' one rule (numberboxtext.h) before it reaches the box:
// folded to "0" to "9" and ".", or refused whole with the key filter's message, the
// box left as it was; what is cut to fit the box is never half of anything.
#pragma once

#include <QClipboard>
#include <QObject>
#include <QString>

#include <functional>

class QContextMenuEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QMouseEvent;

namespace kivra {

class PastedTextFilter final : public QObject {
    Q_OBJECT

public:
    // `refuse` tells the user that a text was refused; `silent`, that the clipboard's
    // owner did not answer in time (the box is left as it was).
    PastedTextFilter(std::function<void()> refuse, std::function<void()> silent, QObject* parent);

    static inline const QString kClipboardSilent = QStringLiteral("error: the clipboard did not answer");

    void watch(QLineEdit& box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One handler for each way text comes in; true where the event is taken.
    bool keyPressed(QLineEdit& box, const QKeyEvent& key);
    bool buttonReleased(QLineEdit& box, const QMouseEvent& button);
    bool menuAsked(QLineEdit& box, const QContextMenuEvent& asked);
    bool dropped(QLineEdit& box, QDropEvent& drop);
    bool composed(QLineEdit& box, const QInputMethodEvent& input);

    void paste(QLineEdit& box, QClipboard::Mode mode);
    // The box's own menu, with its Paste going through this filter. The key filter
    // refuses Ctrl+V, Ctrl+Z and the like in these boxes, so the menu shows no shortcuts.
    // It opens without asking the clipboard anything.
    QMenu* contextMenu(QLineEdit& box);

    std::function<void()> refuse_;
    std::function<void()> silent_;
};

} // namespace kivra
