// SPDX-License-Identifier: MIT
// What both programs' windows share: the ticket list and its "Add", the winning
// numbers, "Manual Check" and "Auto Check", the results list and the key filter.
#pragma once

#include "platform/services.h"
#include "ticket.h"
#include "windows/controltable.h"

#include <QWidget>

#include <array>
#include <span>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kivra {

class Announcer;
class ListBox;
class NumberBoxGuard;

class TicketWindow : public QWidget {
    Q_OBJECT

public:
    // The program title that every message box of the window bears.
    [[nodiscard]] const QString& programTitle() const { return programTitle_; }
    [[nodiscard]] const ControlSet& controls() const { return controls_; }

    // A row of boxes, one for each number of a ticket.
    using Row = std::array<QLineEdit*, kNumbersPerTicket>;

protected:
    TicketWindow(std::span<const Control> table, QString programTitle, Services services, QWidget* parent);

    // The controls both windows have, found by their rows in the table (named beside
    // them); the tests find them by those names too.
    QLineEdit* currentNumber;       // Text1: "Current Number", locked
    ListBox* ticketList;            // List1: the tickets
    ListBox* resultList;            // List2: the results, the winning tickets
    QPushButton* manualCheckButton; // Command1: "Manual Check"
    QPushButton* addButton;         // Command2: "Add"
    QPushButton* autoCheckButton;   // Command3: "Auto Check"
    QLabel* currentNumberLabel;     // Label1: "Current Number:"
    QLabel* winningLabel;           // Label2: "This weeks numbers"
    QGroupBox* resultsFrame;        // Frame2: "Winning Numbers", round the results

    // Text2 to Text7, hidden: the number texts of the ticket under check.
    [[nodiscard]] const Row& hiddenBoxes() const { return hidden_; }
    // Text14 to Text19: this week's numbers, left to right.
    [[nodiscard]] const Row& winningBoxes() const { return winning_; }
    // Text13 down to Text8: the next ticket, left to right as "Add" joins them.
    [[nodiscard]] const Row& entryBoxes() const { return entry_; }
    // The boxes with the key filter: the entry row and the winning row.
    [[nodiscard]] std::array<QLineEdit*, 2 * kNumbersPerTicket> numberBoxes() const;

    // Appends the line joined from the boxes' texts to the ticket list.
    void addTicketFrom(const Row& boxes);
    // Tells a screen reader what a command did, without moving the focus; nothing
    // on screen changes.
    void tell(const QString& message);

    Services services_;

private:
    // The handlers, named by what they do, each on its button's click.
    void manualCheck(); // "Manual Check"
    void addTicket();   // "Add": the next ticket from the entry boxes
    void autoCheck();   // "Auto Check"

    // What a check did: how many tickets it checked and how many of them won, the
    // last ticket's row, and the count of the last winner as the core gave it.
    struct Checked {
        std::size_t tickets = 0, winners = 0, lastRow = 0;
        int lastResultCount = 0;
    };

    // Checks the tickets after the selection, at most `atMost` of them: each is split
    // and counted, and from three matches on its result line appended; the selection
    // moves to the last one checked. The check runs on the lines alone (in the core);
    // the controls are written once at the end, since nothing can see them between.
    // Nothing changes where no ticket follows the selection.
    Checked checkNextTickets(std::size_t atMost = 1);

    Row hidden_{}, entry_{}, winning_{};
    NumberBoxGuard* guard_;
    Announcer* announcer_ = nullptr;
    QString programTitle_;
    ControlSet controls_;
};

} // namespace kivra
