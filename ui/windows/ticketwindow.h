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

    // The handlers, named after their control and event.
    void manualCheck(); // "Manual Check"
    void addTicket();   // "Add": the next ticket from the entry boxes
    void autoCheck();   // "Auto Check"

    // The controls both windows have; their rows in the tables are named beside them.
    QLineEdit* currentNumber;       // Text1: "Current Number", locked
    ListBox* ticketList;            // List1: the tickets
    ListBox* resultList;            // List2: the results, the winning tickets
    QPushButton* manualCheckButton; // Command1: "Manual Check"
    QPushButton* addButton;         // Command2: "Add"
    QPushButton* autoCheckButton;   // Command3: "Auto Check"
    QLabel* currentNumberLabel;     // Label1: "Current Number:"
    QLabel* winningLabel;           // Label2: "This weeks numbers"
    QGroupBox* resultsFrame;        // Frame2: "Winning Numbers", round the results

    // A row of boxes, one for each number of a ticket.
    using Row = std::array<QLineEdit*, kNumbersPerTicket>;

    // Text2 to Text7, hidden: the number texts of the ticket under check.
    [[nodiscard]] const Row& hiddenBoxes() const { return hidden_; }
    // Text14 to Text19: this week's numbers, left to right.
    [[nodiscard]] const Row& winningBoxes() const { return winning_; }
    // Text13 down to Text8: the next ticket, left to right as "Add" joins them.
    [[nodiscard]] const Row& entryBoxes() const { return entry_; }
    // The boxes with the key filter: the entry row and the winning row.
    [[nodiscard]] std::array<QLineEdit*, 2 * kNumbersPerTicket> numberBoxes() const;

protected:
    TicketWindow(std::span<const Control> table, QString programTitle, Services services,
                QWidget* parent);

    // Appends the line joined from the boxes' texts to the ticket list.
    void addTicketFrom(const Row& boxes);
    // Tells a screen reader what a command did, without moving the focus; nothing
    // on screen changes.
    void tell(const QString& message);

    Services services_;

private:
    // What a check did: how many tickets it checked and how many of them won, the
    // last ticket's row, and the count of the last winner as the core gave it.
    struct Checked {
        std::size_t tickets = 0, winners = 0, lastRow = 0;
        int lastResultCount = 0;
    };

    // The check step, `steps` times over: each moves to the next entry, splits and
    // counts it, and from three matches on appends its result line. The steps run on
    // the lines alone (in the core); the controls are written once at the end, since
    // nothing can see them between. Nothing changes where there is no next entry.
    Checked CheckNextTicket(std::size_t steps = 1);

    Row hidden_{}, entry_{}, winning_{};
    NumberBoxGuard* guard_;
    Announcer* announcer_ = nullptr;
    QString programTitle_;
    ControlSet controls_;
};

} // namespace kivra
