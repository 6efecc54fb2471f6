// SPDX-License-Identifier: MIT
// What pasted, dropped and composed text loses before it reaches a number box.
#include "widgets/pastedtextfilter.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

#include <unicode/uchar.h>

#include <utility>

namespace kivra {

namespace {

// The braille pattern with no dots: a character fonts draw as blank space, which no
// Unicode property marks as such.
constexpr char32_t kBlankBraille = 0x2800;

bool isInvisible(char32_t c)
{
    // Characters meant to be drawn as nothing (joiners, variation selectors, Hangul
    // fillers and the like), by ICU's Unicode data, which Qt itself uses.
    if (u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || c == kBlankBraille)
        return true;
    switch (QChar::category(c)) {
    case QChar::Other_Control:      // line breaks, tabs, carriage returns
    case QChar::Other_Format:       // zero-width spaces and joiners, direction marks
    case QChar::Other_Surrogate:    // half a character
    case QChar::Other_PrivateUse:   // no glyph that means anything
    case QChar::Other_NotAssigned:  // no character yet
    case QChar::Separator_Space:    // spaces, no-break spaces included
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// As much of the text as the box has room for, never half of a surrogate pair:
// the box's limit counts UTF-16 units and would cut a pair in two.
QString fitting(const QLineEdit& box, const QString& text)
{
    const qsizetype room = box.maxLength() - (box.text().size() - box.selectedText().size());
    if (text.size() <= room)
        return text;
    qsizetype cut = std::max<qsizetype>(room, 0);
    if (cut > 0 && text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut);
}

} // namespace

QString visibleText(const QString& text)
{
    QString kept;
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        }
        if (!isInvisible(c))
            kept.append(text.constData() + i, length);
        i += length;
    }
    return kept;
}

void PastedTextFilter::watch(QLineEdit& box)
{
    box.installEventFilter(this);
}

void PastedTextFilter::paste(QLineEdit& box, QClipboard::Mode mode)
{
    if (box.isReadOnly())
        return;
    // insert() replaces the selection, so the limit counts only what is left.
    const QString text = fitting(box, visibleText(QGuiApplication::clipboard()->text(mode)));
    if (!text.isEmpty() || box.hasSelectedText())
        box.insert(text);
}

QMenu* PastedTextFilter::contextMenu(QLineEdit& box)
{
    // Qt 6.4 names the menu's actions only by their texts; the names are Qt's later ones.
    static const std::pair<const char*, const char*> kNames[] = {
        {"&Undo", "edit-undo"}, {"&Redo", "edit-redo"},     {"Cu&t", "edit-cut"},
        {"&Copy", "edit-copy"}, {"&Paste", "edit-paste"},   {"Delete", "edit-delete"},
        {"Select All", "select-all"},
    };
    QMenu* menu = box.createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        const QString text = action->text().section(QLatin1Char('\t'), 0, 0);
        action->setText(text);
        for (const auto& [source, name] : kNames)
            if (text == QCoreApplication::translate("QLineEdit", source))
                action->setObjectName(QLatin1String(name));
        if (action->objectName() == QLatin1String("edit-paste")) {
            action->disconnect(&box);
            connect(action, &QAction::triggered, &box, [&box] { paste(box, QClipboard::Clipboard); });
        }
    }
    return menu;
}

bool PastedTextFilter::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+V never gets here: the key filter refuses it first.
        if (key->matches(QKeySequence::Paste)) {
            paste(*box, QClipboard::Clipboard);
            return true;
        }
        // Shift+F10 opens the menu, as the Menu key does; Qt leaves it to the system,
        // and only Windows takes it so.
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            const QPoint at = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, box->mapToGlobal(at));
            QCoreApplication::sendEvent(box, &menu);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton
            && QGuiApplication::clipboard()->supportsSelection() && !box->isReadOnly()) {
            box->deselect();
            paste(*box, QClipboard::Selection);
            return true;
        }
        break;
    case QEvent::ContextMenu: {
        QMenu* menu = contextMenu(*box);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QMimeData* data = drop->mimeData();
        if (!data || !data->hasText())
            break;
        const QString text = fitting(*box, visibleText(data->text()));
        if (text == data->text())
            break;
        // The box reads the dropped text itself, so it gets a drop of the clean text.
        QMimeData clean;
        clean.setText(text);
        QDropEvent cleanDrop(drop->position(), drop->possibleActions(), &clean, drop->buttons(),
                             drop->modifiers());
        QCoreApplication::sendEvent(box, &cleanDrop);
        drop->setDropAction(cleanDrop.dropAction());
        drop->setAccepted(cleanDrop.isAccepted());
        return true;
    }
    case QEvent::InputMethod: {
        auto* input = static_cast<QInputMethodEvent*>(event);
        const QString commit = fitting(*box, visibleText(input->commitString()));
        if (commit == input->commitString())
            break;
        QInputMethodEvent cleanInput(input->preeditString(), input->attributes());
        cleanInput.setCommitString(commit, input->replacementStart(), input->replacementLength());
        QCoreApplication::sendEvent(box, &cleanInput);
        return true;
    }
    default:
        break;
    }
    return false;
}

} // namespace kivra
