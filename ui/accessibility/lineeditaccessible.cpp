// SPDX-License-Identifier: MIT
// A one-line box as a screen reader sees it, its text queries answered from its value.
#include "accessibility/lineeditaccessible.h"

#include "widgets/announcer.h"
#include "widgets/numberboxtext.h"
#include "widgets/numberkeyfilter.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <vector>

namespace kivra {

LineEditAccessible::LineEditAccessible(QLineEdit* box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{ }

QLineEdit* LineEditAccessible::box() const
{
    return static_cast<QLineEdit*>(widget());
}

QString LineEditAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return box()->text();
    return QAccessibleWidget::text(t);
}

void LineEditAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (t == QAccessible::Value)
        replaceText(0, characterCount(), text);
    else
        QAccessibleWidget::setText(t, text);
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !box()->isReadOnly();
    state.readOnly = box()->isReadOnly();
    state.selectableText = true;
    return state;
}

void* LineEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void LineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !box()->hasSelectedText())
        return;
    *startOffset = box()->selectionStart();
    *endOffset = *startOffset + static_cast<int>(box()->selectedText().size());
}

int LineEditAccessible::selectionCount() const
{
    return box()->hasSelectedText() ? 1 : 0;
}

void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        box()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const int length = characterCount();
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, 0, length);
    box()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const
{
    return box()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position)
{
    box()->setCursorPosition(std::clamp(position, 0, characterCount()));
}

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    const QString all = box()->text();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    endOffset = std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int LineEditAccessible::characterCount() const
{
    return static_cast<int>(box()->text().size());
}

std::vector<std::pair<int, int>> LineEditAccessible::pieces(QAccessible::TextBoundaryType boundaryType) const
{
    const QString all = box()->text();
    const int length = static_cast<int>(all.size());
    std::vector<std::pair<int, int>> found;
    switch (boundaryType) {
    case QAccessible::CharBoundary:
        for (int i = 0; i < length; ++i)
            found.emplace_back(i, i + 1);
        break;
    case QAccessible::WordBoundary: {
        // As Qt's own text widgets and AT-SPI's word start have it: a word runs from its
        // first character to the first of the next, its spaces with it, and the last one
        // to the end; spaces before the first word are a piece of their own.
        std::vector<int> starts;
        for (int i = 0; i < length; ++i)
            if (all[i] != QLatin1Char(' ') && (i == 0 || all[i - 1] == QLatin1Char(' ')))
                starts.push_back(i);
        int from = 0;
        for (const int start : starts) {
            if (start > from)
                found.emplace_back(from, start);
            from = start;
        }
        if (length > from)
            found.emplace_back(from, length);
        break;
    }
    default: // a sentence, a line, a paragraph, the whole text: one line holds one
        if (length > 0)
            found.emplace_back(0, length);
        break;
    }
    return found;
}

namespace {

QString answer(const QString& all, const std::pair<int, int>* piece, int* startOffset, int* endOffset)
{
    if (!piece) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = piece->first;
    *endOffset = piece->second;
    return all.mid(piece->first, piece->second - piece->first);
}

} // namespace

int LineEditAccessible::pieceAt(const std::vector<std::pair<int, int>>& found, int offset,
                                QAccessible::TextBoundaryType boundaryType)
{
    for (std::size_t i = 0; i < found.size(); ++i)
        if (found[i].first <= offset && offset < found[i].second)
            return static_cast<int>(i);
    // At the end of the text the last word, sentence or line is the one there; past the
    // last character there is none.
    if (boundaryType != QAccessible::CharBoundary && !found.empty() && offset >= found.back().second)
        return static_cast<int>(found.size()) - 1;
    return -1;
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    const auto found = pieces(boundaryType);
    const int at = pieceAt(found, offset, boundaryType);
    return answer(box()->text(), at >= 0 ? &found[static_cast<std::size_t>(at)] : nullptr, startOffset, endOffset);
}

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                             int* endOffset) const
{
    const auto found = pieces(boundaryType);
    int at = pieceAt(found, offset, boundaryType);
    if (at < 0) // past the last character: the last one is before
        at = offset >= characterCount() ? static_cast<int>(found.size()) : 0;
    return answer(box()->text(), at > 0 ? &found[static_cast<std::size_t>(at - 1)] : nullptr, startOffset, endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const
{
    const auto found = pieces(boundaryType);
    const int at = pieceAt(found, offset, boundaryType);
    const auto next = static_cast<std::size_t>(at + 1);
    return answer(box()->text(), at >= 0 && next < found.size() ? &found[next] : nullptr, startOffset, endOffset);
}

QRect LineEditAccessible::characterRect(int offset) const
{
    const QString all = box()->text();
    if (offset < 0 || offset >= all.size())
        return {};
    // Where the box draws its text: inside its frame, from the left.
    QStyleOptionFrame option;
    option.initFrom(box());
    const QRect contents = box()->style()->subElementRect(QStyle::SE_LineEditContents, &option, box());
    const QFontMetrics metrics = box()->fontMetrics();
    const int x = contents.left() + 2 + metrics.horizontalAdvance(all.left(offset));
    const QRect local(x, contents.top(), metrics.horizontalAdvance(all.at(offset)), contents.height());
    return QRect(box()->mapToGlobal(local.topLeft()), local.size());
}

int LineEditAccessible::offsetAtPoint(const QPoint& point) const
{
    for (int i = 0; i < characterCount(); ++i)
        if (characterRect(i).contains(point))
            return i;
    return -1;
}

QString LineEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // The whole value is one run without attributes. A screen reader reads the text
    // in pieces between the runs it is given: empty runs at each offset (as Qt's own
    // interface gives) made Orca leave out the last character.
    const int length = characterCount();
    if (offset < 0 || offset > length) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = length;
    return {};
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void LineEditAccessible::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    QLineEdit* edit = box();
    if (edit->isReadOnly())
        return;
    QString inserted = text;
    // A number box takes from a screen reader what it takes from a paste; a refused
    // text leaves it as it was, and the screen reader hears why, as a command's
    // message. (Qt 6.4's bridge answers the edit with success whatever it did.)
    if (qobject_cast<const NumberBoxValidator*>(edit->validator())) {
        const std::optional<QString> folded = foldNumberText(text);
        if (!folded) {
            if (auto* announcer = edit->window()->findChild<Announcer*>())
                announcer->say(NumberKeyFilter::kRefusal);
            return;
        }
        inserted = *folded;
    }
    const int length = characterCount();
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, startOffset, length);
    edit->setCursorPosition(startOffset);
    if (endOffset > startOffset)
        edit->setSelection(startOffset, endOffset - startOffset);
    edit->insert(inserted); // replaces the selection; the box's limit and rule apply
}

} // namespace kivra
