// SPDX-License-Identifier: MIT
// The number boxes' key filter.
#include "widgets/numberkeyfilter.h"

#include "platform/services.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kivra {

NumberKeyFilter::NumberKeyFilter(MessageService& messages, QString title, QWidget* window)
    : QObject(window)
    , messages_(messages)
    , title_(std::move(title))
    , window_(window)
{ }

void NumberKeyFilter::watch(QLineEdit& box)
{
    box.installEventFilter(this);
}

std::optional<char16_t> NumberKeyFilter::characterCode(const QKeyEvent& event)
{
    const int key = event.key();
    if (key == Qt::Key_Backspace)
        return u'\b';
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return u'\r';
    if (key == Qt::Key_Escape)
        return char16_t{27};
    if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<char16_t>(key - Qt::Key_A + 1);
    // Editing and moving keys, function keys and lone modifiers type nothing.
    if (key == Qt::Key_Delete || key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Insert
        || (key >= Qt::Key_Home && key <= Qt::Key_PageDown) || (key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock)
        || (key >= Qt::Key_F1 && key <= Qt::Key_F35) || key == Qt::Key_AltGr || key == Qt::Key_Super_L
        || key == Qt::Key_Super_R || key == Qt::Key_Menu)
        return std::nullopt;
    const QString text = event.text();
    if (text.isEmpty())
        return std::nullopt;
    return text.front().unicode();
}

bool NumberKeyFilter::accepts(char16_t code)
{
    return code == u'.' || code == u'\b' || (code >= u'0' && code <= u'9');
}

bool NumberKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto code = characterCode(*static_cast<QKeyEvent*>(event));
        if (code && !accepts(*code)) {
            refuse();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void NumberKeyFilter::refuse()
{
    messages_.warn(window_, title_, kRefusal);
}

} // namespace kivra
