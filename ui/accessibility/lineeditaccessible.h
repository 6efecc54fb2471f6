// SPDX-License-Identifier: MIT
// What a screen reader sees of a one-line box (the number boxes, "Current Number",
// the pick): an editable text whose every text query is answered at once from the
// box's whole value; words are the runs of characters between spaces.
// Qt's fault, seen on 6.4.2: its own interface answers a word query at the end of the
// text by looping for good (Orca asks for the word at the cursor on Ctrl+Left).
// tst_workarounds fails once a Qt without it is installed: then the text queries here
// can go back to Qt's. Text a screen reader sets goes through the number boxes' rule
// as a paste does.
#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace kivra {

class LineEditAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* box);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* box() const;
    // The pieces of the text for a kind of boundary, each [begin, end), in order.
    std::vector<std::pair<int, int>> pieces(QAccessible::TextBoundaryType boundaryType) const;
    // Which of those pieces a screen reader means at an offset, or -1.
    [[nodiscard]] static int pieceAt(const std::vector<std::pair<int, int>>& found, int offset,
                                     QAccessible::TextBoundaryType boundaryType);
};

} // namespace kivra
