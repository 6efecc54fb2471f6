// SPDX-License-Identifier: MIT
// The names screen readers speak for the windows' controls.
#include "windows/screenreadernames.h"

#include "widgets/listbox.h"
#include "windows/toolswindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kivra {

namespace {

// "Row, 1 of 6" to "Row, 6 of 6", left to right.
void nameRow(const TicketWindow::Row& boxes, const QString& row)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setAccessibleName(QStringLiteral("%1, %2 of %3").arg(row).arg(i + 1).arg(boxes.size()));
}

QString frameTitleOf(const QWidget& control)
{
    return qobject_cast<const QGroupBox*>(control.parentWidget())->title();
}

} // namespace

void nameTicketControls(TicketWindow& w)
{
    nameRow(w.winningBoxes(), w.winningLabel->text());
    nameRow(w.entryBoxes(), frameTitleOf(*w.entryBoxes()[0]));
    w.currentNumber->setAccessibleName(w.currentNumberLabel->text().chopped(1)); // "Current Number:" without its colon
    w.ticketList->setAccessibleName(frameTitleOf(*w.ticketList));
    // The results are the winning tickets; the frame keeps its caption.
    w.resultList->setAccessibleName(QStringLiteral("Winning tickets"));
    nameRow(w.hiddenBoxes(), QStringLiteral("Ticket under check"));
}

void nameToolsControls(ToolsWindow& w)
{
    // The generator's boxes and its "Add" need their frame's name to be told apart.
    const QString generator = QStringLiteral("Number Generator");
    nameRow(w.pickBoxes(), generator);
    w.addPickButton->setAccessibleName(generator + QStringLiteral(", Add"));
    const ControlSet& c = w.controls();
    c.get<QGroupBox>("Frame4")->setAccessibleName(generator);
    c.get<QLabel>("Image1")->setAccessibleName(QStringLiteral("The lottery's logo"));
    c.get<QLabel>("Image3")->setAccessibleName(QStringLiteral("A lottery draw: the drum and six drawn balls"));
}

} // namespace kivra
