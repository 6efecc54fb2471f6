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

TicketWindow::TicketWindow(std::span<const Control> table, QString programTitle, Services services,
                         QWidget* parent)
    : QWidget(parent)
    , services_(services)
    , guard_(new NumberBoxGuard(services.messages, programTitle, this))
    , programTitle_(std::move(programTitle))
    , controls_(buildWindow(*this, table))
{
    const auto box = [this](const char* name) { return controls_.get<QLineEdit>(name); };
    Text1 = box("Text1");
    Text2 = box("Text2");
    Text3 = box("Text3");
    Text4 = box("Text4");
    Text5 = box("Text5");
    Text6 = box("Text6");
    Text7 = box("Text7");
    Text8 = box("Text8");
    Text9 = box("Text9");
    Text10 = box("Text10");
    Text11 = box("Text11");
    Text12 = box("Text12");
    Text13 = box("Text13");
    Text14 = box("Text14");
    Text15 = box("Text15");
    Text16 = box("Text16");
    Text17 = box("Text17");
    Text18 = box("Text18");
    Text19 = box("Text19");
    List1 = controls_.get<ListBox>("List1");
    List2 = controls_.get<ListBox>("List2");
    Command1 = controls_.get<QPushButton>("Command1");
    Command2 = controls_.get<QPushButton>("Command2");
    Command3 = controls_.get<QPushButton>("Command3");
    Label1 = controls_.get<QLabel>("Label1");
    Label2 = controls_.get<QLabel>("Label2");
    Frame2 = controls_.get<QGroupBox>("Frame2");

    for (QLineEdit* numberBox : numberBoxes())
        guard_->guard(*numberBox);
    nameTicketControls(*this);
    announcer_ = new Announcer(this);

    connect(Command1, &QPushButton::clicked, this, &TicketWindow::manualCheck);
    connect(Command2, &QPushButton::clicked, this, &TicketWindow::addTicket);
    connect(Command3, &QPushButton::clicked, this, &TicketWindow::autoCheck);
}

TicketWindow::Row TicketWindow::hiddenBoxes() const
{
    return {Text2, Text3, Text4, Text5, Text6, Text7};
}

TicketWindow::Row TicketWindow::winningBoxes() const
{
    return {Text14, Text15, Text16, Text17, Text18, Text19};
}

TicketWindow::Row TicketWindow::entryBoxes() const
{
    return {Text13, Text12, Text11, Text10, Text9, Text8};
}

std::array<QLineEdit*, 2 * kNumbersPerTicket> TicketWindow::numberBoxes() const
{
    return {Text8,  Text9,  Text10, Text11, Text12, Text13,
            Text14, Text15, Text16, Text17, Text18, Text19};
}

void TicketWindow::manualCheck()
{
    const Checked done = CheckNextTicket();
    if (done.tickets == 0) {
        tell(QStringLiteral("no more tickets"));
        return;
    }
    const QString ticket = QStringLiteral("Ticket %1 of %2, %3: ").arg(done.lastRow + 1).arg(List1->lines().size())
                               .arg(toQt(List1->lines().line(done.lastRow)));
    // The core's own result: whether the ticket won, and its count.
    tell(ticket + (done.winners > 0 ? toQt(ResultWords(done.lastResultCount)) : QStringLiteral("no win")));
}

void TicketWindow::autoCheck()
{
    // As many steps as the list holds lines; the walk ends early at the last one.
    const Checked done = CheckNextTicket(List1->lines().size());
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
        views[i] = texts[i];
    }
    List1->lines().append(JoinTicketLine(views));
    tell(QStringLiteral("ticket %1 added").arg(List1->lines().size()));
}

TicketWindow::Checked TicketWindow::CheckNextTicket(std::size_t steps)
{
    NumberTexts winning;
    const auto winningRow = winningBoxes();
    for (std::size_t i = 0; i < winningRow.size(); ++i)
        winning[i] = toCore(winningRow[i]->text());

    const LineListModel& tickets = List1->lines();
    const auto first = static_cast<std::size_t>(List1->listIndex() + 1);
    if (first >= tickets.size())
        return {}; // no next ticket: nothing changes
    const WinningNumbers wanted(winning);
    const CheckedLines done = tickets.check(first, steps, wanted);

    const std::size_t last = first + done.checked - 1;
    List1->setListIndex(static_cast<int>(last));
    const std::string_view line = tickets.line(last);
    Text1->setText(toQt(line));
    const NumberTexts numbers = ParseTicketLine(line);
    const auto hidden = hiddenBoxes();
    for (std::size_t i = 0; i < hidden.size(); ++i)
        hidden[i]->setText(toQt(numbers[i]));
    List2->lines().append(done.results);
    return {done.checked, done.results.size(), last, done.lastResultCount};
}

} // namespace kivra
