// SPDX-License-Identifier: MIT
// The names screen readers speak for the windows' controls.
#include "windows/screenreadernames.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kivra {

namespace {

// "Row, 1 of 6" to "Row, 6 of 6", left to right.
void nameRow(BoxRow boxes, const QString& row)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setAccessibleName(QStringLiteral("%1, %2 of %3").arg(row).arg(i + 1).arg(boxes.size()));
}

QString frameTitleOf(const QWidget& control)
{
    return qobject_cast<const QGroupBox*>(control.parentWidget())->title();
}

} // namespace

void nameTicketControls(const ControlSet& c, BoxRow winning, BoxRow entry, BoxRow hidden)
{
    nameRow(winning, c.get<QLabel>("Label2")->text());
    nameRow(entry, frameTitleOf(*entry[0]));
    // "Current Number:" without its colon
    c.get<QLineEdit>("Text1")->setAccessibleName(c.get<QLabel>("Label1")->text().chopped(1));
    auto* tickets = c.get<QWidget>("List1");
    tickets->setAccessibleName(frameTitleOf(*tickets));
    // The results are the winning tickets; the frame keeps its caption.
    c.get<QWidget>("List2")->setAccessibleName(QStringLiteral("Winning tickets"));
    nameRow(hidden, QStringLiteral("Ticket under check"));
}

void nameToolsControls(const ControlSet& c, BoxRow pick)
{
    // The generator's boxes and its "Add" need their frame's name to be told apart.
    const QString generator = QStringLiteral("Number Generator");
    nameRow(pick, generator);
    c.get<QPushButton>("Command8")->setAccessibleName(generator + QStringLiteral(", Add"));
    c.get<QGroupBox>("Frame4")->setAccessibleName(generator);
    c.get<QLabel>("Image1")->setAccessibleName(QStringLiteral("The lottery's logo"));
    c.get<QLabel>("Image3")->setAccessibleName(QStringLiteral("A lottery draw: the drum and six drawn balls"));
}

} // namespace kivra
