// SPDX-License-Identifier: MIT
// What both windows share: the check, "Add", the rows of boxes and their names.
#include "windows/ticketwindow.h"

#include "accessibility/accessibility.h"
#include "widgets/announcer.h"
#include "linecheck.h"
#include "platform/fonts.h"
#include "platform/qtext.h"
#include "widgets/listbox.h"
#include "widgets/numberboxguard.h"
#include "windows/screenreadernames.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace kivra {

namespace {

// The window's background and every control's text before the controls exist,
// so that they inherit them and labels size themselves in the right font. The
// background is a role, not a colour, so that it follows a change of theme.
ControlSet buildWindow(QWidget& window, std::span<const Control> table)
{
    installAccessibleInterfaces();
    window.setFont(standardFont());
    window.setBackgroundRole(QPalette::Button);
    window.setAutoFillBackground(true);
    return buildControls(window, table);
}

} // namespace

// Members are initialised in the order the class declares them, not as listed here: guard_ comes
// before programTitle_, so it still receives the title before std::move empties the parameter.
// controls_ comes last, and the body looks up every control in it.
TicketWindow::TicketWindow(std::span<const Control> table, QString programTitle, Services services, QWidget* parent)
    : QWidget(parent)
    , services_(services)
    , guard_(new NumberBoxGuard(services.messages, programTitle, this))
    , programTitle_(std::move(programTitle))
    , controls_(buildWindow(*this, table))
{
    // A name the table lacks, or a control that is no line edit, throws here, so a window with a
    // mismatched table is never finished.
    const auto box = [this](const QString& name) { return controls_.get<QLineEdit>(qPrintable(name)); };
    // Box i of a row is named by first + step * i: row(14, 1) gives Text14, Text15 and so on.
    const auto row = [&box](int first, int step) {
        Row boxes;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            boxes[i] = box(QStringLiteral("Text%1").arg(first + step * static_cast<int>(i)));
        return boxes;
    };
    currentNumber = box(QStringLiteral("Text1"));
    hidden_ = row(2, 1);
    // These boxes are numbered from right to left, hence the step of -1: Text13 is the leftmost
    // and comes first. Counting upwards would reverse the numbers in each added ticket.
    entry_ = row(13, -1);
    winning_ = row(14, 1);
    ticketList = controls_.get<ListBox>("List1");
    resultList = controls_.get<ListBox>("List2");
    manualCheckButton = controls_.get<QPushButton>("Command1");
    addButton = controls_.get<QPushButton>("Command2");
    autoCheckButton = controls_.get<QPushButton>("Command3");
    currentNumberLabel = controls_.get<QLabel>("Label1");
    winningLabel = controls_.get<QLabel>("Label2");
    resultsFrame = controls_.get<QGroupBox>("Frame2");

    for (QLineEdit* numberBox : numberBoxes())
        guard_->guard(*numberBox);
    // The names are read from the labels' texts and the entry row's frame, so the rows must be
    // filled by now.
    nameTicketControls(controls_, winning_, entry_, hidden_);
    // tell() uses the announcer without a null check, so it is made before any handler is
    // connected.
    announcer_ = new Announcer(this);

    connect(manualCheckButton, &QPushButton::clicked, this, &TicketWindow::manualCheck);
    connect(addButton, &QPushButton::clicked, this, &TicketWindow::addTicket);
    connect(autoCheckButton, &QPushButton::clicked, this, &TicketWindow::autoCheck);
}

std::array<QLineEdit*, 2 * kNumbersPerTicket> TicketWindow::numberBoxes() const
{
    // Starts uninitialised; the two copies together fill every element, entry row first.
    std::array<QLineEdit*, 2 * kNumbersPerTicket> boxes;
    std::ranges::copy(entry_, boxes.begin());
    std::ranges::copy(winning_, boxes.begin() + kNumbersPerTicket);
    return boxes;
}

void TicketWindow::manualCheck()
{
    const Checked done = checkNextTickets();
    if (done.tickets == 0) {
        tell(QStringLiteral("no more tickets"));
        return;
    }
    // Rows count from 0 and the spoken number from 1, so row 3 is "Ticket 4". The ticket's text
    // goes in last, so that no later arg() can take a percent sign in it for a placeholder.
    const QString ticket = QStringLiteral("Ticket %1 of %2, %3: ")
                               .arg(done.lastRow + 1)
                               .arg(ticketList->lines().size())
                               .arg(toQt(ticketList->lines().line(done.lastRow)));
    // The core's own result: whether the ticket won, and its count.
    tell(ticket + (done.winners > 0 ? toQt(ResultWords(done.lastResultCount)) : QStringLiteral("no win")));
}

void TicketWindow::autoCheck()
{
    // As many steps as the list holds lines; the walk ends early at the last one.
    const Checked done = checkNextTickets(ticketList->lines().size());
    if (done.tickets == 0) {
        tell(QStringLiteral("no more tickets"));
        return;
    }
    tell(QStringLiteral("%1 %2 checked, %3 won")
             .arg(done.tickets)
             .arg(done.tickets == 1 ? QStringLiteral("ticket") : QStringLiteral("tickets"))
             .arg(done.winners));
}

void TicketWindow::addTicket()
{
    addTicketFrom(entryBoxes());
}

void TicketWindow::tell(const QString& message)
{
    announcer_->say(message);
}

void TicketWindow::addTicketFrom(const Row& boxes)
{
    NumberTexts texts;
    std::array<std::string_view, kNumbersPerTicket> views;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        texts[i] = toCore(boxes[i]->text());
        // The view refers to the string in texts, which must be stored first and stay unchanged
        // until the line is joined.
        views[i] = texts[i];
    }
    ticketList->lines().append(JoinTicketLine(views));
    // The size is read after the append, so it is the new ticket's own number: with four tickets
    // before, "ticket 5 added".
    tell(QStringLiteral("ticket %1 added").arg(ticketList->lines().size()));
}

TicketWindow::Checked TicketWindow::checkNextTickets(std::size_t atMost)
{
    NumberTexts winning;
    const auto winningRow = winningBoxes();
    for (std::size_t i = 0; i < winningRow.size(); ++i)
        winning[i] = toCore(winningRow[i]->text());

    const LineListModel& tickets = ticketList->lines();
    // With nothing selected the index is -1, and adding 1 before the cast gives row 0; after row 2
    // the check starts at row 3.
    const auto first = static_cast<std::size_t>(ticketList->listIndex() + 1);
    if (first >= tickets.size())
        return {}; // no next ticket: nothing changes
    const WinningNumbers wanted(winning);
    CheckedBlocks done = tickets.check(first, atMost, wanted);

    // Four tickets checked from row 3 end at row 3 + 4 - 1 = 6. The subtraction needs at least one
    // checked ticket, so atMost must not be 0 when a ticket follows the selection.
    const std::size_t last = first + done.checked - 1;
    // The selection is the only record of progress: the next check starts one row below it.
    ticketList->setListIndex(static_cast<int>(last));
    const std::string_view line = tickets.line(last);
    currentNumber->setText(toQt(line));
    const NumberTexts numbers = ParseTicketLine(line);
    const auto hidden = hiddenBoxes();
    // After a run over several tickets, these boxes show only the numbers of the last one.
    for (std::size_t i = 0; i < hidden.size(); ++i)
        hidden[i]->setText(toQt(numbers[i]));
    // Taken before the results are moved out of done; lastResultCount is a separate number, which
    // that move leaves alone.
    const std::size_t winners = done.resultCount;
    resultList->lines().append(std::move(done.results));
    return {done.checked, winners, last, done.lastResultCount};
}

} // namespace kivra
