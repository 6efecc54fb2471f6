// SPDX-License-Identifier: MIT
// Pasted, dropped and composed text through the number boxes' rule.
#include "widgets/pastedtextfilter.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "platform/clipboardprobe.h"
#include "widgets/numberboxtext.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace kivra {

namespace {

// As much of the folded text as the box has room for: what it replaces (the
// selection, by default) does not count. The folded text is ASCII, so no cut splits
// a character.
QString fitting(const QLineEdit& box, const QString& folded, qsizetype replaced)
{
    const qsizetype room = box.maxLength() - (box.text().size() - replaced);
    return folded.left(std::max<qsizetype>(room, 0));
}

QString fitting(const QLineEdit& box, const QString& folded)
{
    return fitting(box, folded, box.selectedText().size());
}

// What an input method's commit replaces: its replacement range, from the caret, as
// far as the text reaches; without one, the selection, as a paste.
qsizetype replacedBy(const QLineEdit& box, const QInputMethodEvent& input)
{
    if (input.replacementLength() == 0)
        return box.selectedText().size();
    const qsizetype from = std::clamp<qsizetype>(box.cursorPosition() + input.replacementStart(), 0, box.text().size());
    return std::min<qsizetype>(input.replacementLength(), box.text().size() - from);
}

} // namespace

PastedTextFilter::PastedTextFilter(std::function<void()> refuse, std::function<void()> silent, QObject* parent)
    : QObject(parent)
    , refuse_(std::move(refuse))
    , silent_(std::move(silent))
{ }

void PastedTextFilter::watch(QLineEdit& box)
{
    box.installEventFilter(this);
}

void PastedTextFilter::paste(QLineEdit& box, QClipboard::Mode mode)
{
    if (box.isReadOnly())
        return;
    if (!clipboardAnswers(mode)) {
        silent_();
        return;
    }
    const std::optional<QString> folded = foldNumberText(QGuiApplication::clipboard()->text(mode));
    if (!folded) {
        refuse_();
        return;
    }
    // insert() replaces the selection, so the limit counts only what is left.
    const QString text = fitting(box, *folded);
    if (!text.isEmpty() || box.hasSelectedText())
        box.insert(text);
}

QMenu* PastedTextFilter::contextMenu(QLineEdit& box)
{
    // Qt's own menu for a line edit, built here: Qt's asks the clipboard whether there
    // is text to paste, and an owner that never answers would hold the menu for
    // seconds. Paste is offered wherever the box takes text; the paste itself asks,
    // and says so when the clipboard does not answer. The texts and their order are
    // Qt's, without the shortcuts, which the key filter refuses in these boxes; the
    // names are those later versions of Qt give the actions (Qt 6.4 gives none).
    auto* menu = new QMenu(&box);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const auto add = [menu, &box](const char* text, const char* name, bool enabled, auto triggered) {
        QAction* action = menu->addAction(QCoreApplication::translate("QLineEdit", text));
        action->setObjectName(QLatin1String(name));
        action->setEnabled(enabled);
        const QIcon icon = QIcon::fromTheme(QLatin1String(name));
        if (!icon.isNull())
            action->setIcon(icon);
        connect(action, &QAction::triggered, &box, triggered);
    };
    const bool writable = !box.isReadOnly();
    const bool selected = box.hasSelectedText();
    if (writable) {
        add("&Undo", "edit-undo", box.isUndoAvailable(), [&box] { box.undo(); });
        add("&Redo", "edit-redo", box.isRedoAvailable(), [&box] { box.redo(); });
        menu->addSeparator();
        add("Cu&t", "edit-cut", selected, [&box] { box.cut(); });
    }
    add("&Copy", "edit-copy", selected, [&box] { box.copy(); });
    if (writable) {
        add("&Paste", "edit-paste", true, [this, &box] { paste(box, QClipboard::Clipboard); });
        add("Delete", "edit-delete", selected && !box.text().isEmpty(), [&box] { box.insert(QString()); });
    }
    menu->addSeparator();
    add("Select All", "select-all", !box.text().isEmpty() && box.selectedText().size() != box.text().size(),
        [&box] { box.selectAll(); });
    return menu;
}

bool PastedTextFilter::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: return keyPressed(*box, *static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonRelease: return buttonReleased(*box, *static_cast<QMouseEvent*>(event));
    case QEvent::ContextMenu: return menuAsked(*box, *static_cast<QContextMenuEvent*>(event));
    case QEvent::Drop: return dropped(*box, *static_cast<QDropEvent*>(event));
    case QEvent::InputMethod: return composed(*box, *static_cast<QInputMethodEvent*>(event));
    default: return false;
    }
}

bool PastedTextFilter::keyPressed(QLineEdit& box, const QKeyEvent& key)
{
    // Ctrl+V never gets here: the key filter sees keys first (numberboxguard.h).
    if (key.matches(QKeySequence::Paste)) {
        paste(box, QClipboard::Clipboard);
        return true;
    }
    // Shift+F10 opens the menu, as the Menu key does; Qt leaves it to the system,
    // and only Windows takes it so.
    if (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier) {
        const QPoint at = box.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, box.mapToGlobal(at));
        QCoreApplication::sendEvent(&box, &menu);
        return true;
    }
    return false;
}

bool PastedTextFilter::buttonReleased(QLineEdit& box, const QMouseEvent& button)
{
    if (button.button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection() || box.isReadOnly())
        return false;
    box.deselect();
    paste(box, QClipboard::Selection);
    return true;
}

bool PastedTextFilter::menuAsked(QLineEdit& box, const QContextMenuEvent& asked)
{
    QMenu* menu = contextMenu(box);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(asked.globalPos());
    return true;
}

bool PastedTextFilter::dropped(QLineEdit& box, QDropEvent& drop)
{
    const QMimeData* data = drop.mimeData();
    if (!data || !data->hasText())
        return false;
    const std::optional<QString> folded = foldNumberText(data->text());
    if (!folded) {
        drop.setDropAction(Qt::IgnoreAction);
        drop.accept();
        // Told once the drop is over, so that the program it came from is not kept
        // waiting for the answer to its drop while the message is up.
        QTimer::singleShot(0, this, [this] { refuse_(); });
        return true;
    }
    const QString text = fitting(box, *folded);
    if (text == data->text())
        return false;
    // The box reads the dropped text itself, so it gets a drop of the folded text.
    QMimeData clean;
    clean.setText(text);
    QDropEvent cleanDrop(drop.position(), drop.possibleActions(), &clean, drop.buttons(), drop.modifiers());
    QCoreApplication::sendEvent(&box, &cleanDrop);
    drop.setDropAction(cleanDrop.dropAction());
    drop.setAccepted(cleanDrop.isAccepted());
    return true;
}

bool PastedTextFilter::composed(QLineEdit& box, const QInputMethodEvent& input)
{
    const std::optional<QString> folded = foldNumberText(input.commitString());
    if (!folded) {
        refuse_();
        return true;
    }
    const QString commit = fitting(box, *folded, replacedBy(box, input));
    if (commit == input.commitString())
        return false;
    QInputMethodEvent cleanInput(input.preeditString(), input.attributes());
    cleanInput.setCommitString(commit, input.replacementStart(), input.replacementLength());
    QCoreApplication::sendEvent(&box, &cleanInput);
    return true;
}

} // namespace kivra
