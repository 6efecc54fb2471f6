// SPDX-License-Identifier: MIT
// The windows' controls as the tests and the benchmarks reach them: by the names of
// their rows in the windows' tables (each control's objectName), under the names the
// windows give them. The windows keep their own pointers to themselves; a name the
// table lacks throws, so a test fails at once rather than on a null pointer.
#pragma once

#include "widgets/linklabel.h"
#include "widgets/listbox.h"
#include "windows/checkerwindow.h"
#include "windows/toolswindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <array>

namespace kivra {

// Both windows.
inline QLineEdit* currentNumber(const TicketWindow& w)
{
    return w.controls().get<QLineEdit>("Text1");
}
inline ListBox* ticketList(const TicketWindow& w)
{
    return w.controls().get<ListBox>("List1");
}
inline ListBox* resultList(const TicketWindow& w)
{
    return w.controls().get<ListBox>("List2");
}
inline QPushButton* manualCheckButton(const TicketWindow& w)
{
    return w.controls().get<QPushButton>("Command1");
}
inline QPushButton* addButton(const TicketWindow& w)
{
    return w.controls().get<QPushButton>("Command2");
}
inline QPushButton* autoCheckButton(const TicketWindow& w)
{
    return w.controls().get<QPushButton>("Command3");
}
inline QLabel* currentNumberLabel(const TicketWindow& w)
{
    return w.controls().get<QLabel>("Label1");
}
inline QLabel* winningLabel(const TicketWindow& w)
{
    return w.controls().get<QLabel>("Label2");
}
inline QGroupBox* resultsFrame(const TicketWindow& w)
{
    return w.controls().get<QGroupBox>("Frame2");
}

// Six boxes, Text<first>, Text<first + step> and on.
inline TicketWindow::Row textBoxes(const TicketWindow& w, int first, int step)
{
    TicketWindow::Row boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = w.controls().get<QLineEdit>(qPrintable(QStringLiteral("Text%1").arg(first + step * int(i))));
    return boxes;
}
// Text2 to Text7, hidden: the number texts of the ticket under check.
inline TicketWindow::Row hiddenBoxes(const TicketWindow& w)
{
    return textBoxes(w, 2, 1);
}
// Text14 to Text19: this week's numbers, left to right.
inline TicketWindow::Row winningBoxes(const TicketWindow& w)
{
    return textBoxes(w, 14, 1);
}
// Text13 down to Text8: the next ticket, left to right as "Add" joins them.
inline TicketWindow::Row entryBoxes(const TicketWindow& w)
{
    return textBoxes(w, 13, -1);
}
// The boxes with the key filter: the entry row, then the winning row.
inline std::array<QLineEdit*, 2 * kNumbersPerTicket> numberBoxes(const TicketWindow& w)
{
    std::array<QLineEdit*, 2 * kNumbersPerTicket> boxes;
    std::ranges::copy(entryBoxes(w), boxes.begin());
    std::ranges::copy(winningBoxes(w), boxes.begin() + kNumbersPerTicket);
    return boxes;
}

// The tools window.
inline QLabel* titleLabel(const ToolsWindow& w)
{
    return w.controls().get<QLabel>("Label3");
}
inline QLabel* titleShadow(const ToolsWindow& w)
{
    return w.controls().get<QLabel>("Label4");
}
inline LinkLabel* siteLink(const ToolsWindow& w)
{
    return w.controls().get<LinkLabel>("Label6");
}
inline QPushButton* removeButton(const ToolsWindow& w)
{
    return w.controls().get<QPushButton>("Command4");
}
inline QPushButton* clearListButton(const ToolsWindow& w)
{
    return w.controls().get<QPushButton>("Command5");
}
inline QPushButton* saveListButton(const ToolsWindow& w)
{
    return w.controls().get<QPushButton>("Command6");
}
inline QPushButton* generateButton(const ToolsWindow& w)
{
    return w.controls().get<QPushButton>("Command7");
}
inline QPushButton* addPickButton(const ToolsWindow& w)
{
    return w.controls().get<QPushButton>("Command8");
}
inline QPushButton* clearResultsButton(const ToolsWindow& w)
{
    return w.controls().get<QPushButton>("Command9");
}
// Hidden; "Generate" clicks it one to five times, each a run of the draw.
inline QPushButton* drawButton(const ToolsWindow& w)
{
    return w.controls().get<QPushButton>("generate");
}
// Num(1) to Num(6): the pick's box for its number'th number.
inline QLineEdit* pickBox(const ToolsWindow& w, int number)
{
    return w.controls().get<QLineEdit>(qPrintable(QStringLiteral("Num(%1)").arg(number)));
}
inline QTimer* idleTimer(const ToolsWindow& w)
{
    return w.controls().get<QTimer>("Funky");
}

// The checker window.
inline QLabel* noteLabel(const CheckerWindow& w)
{
    return w.controls().get<QLabel>("Label3");
}

} // namespace kivra
