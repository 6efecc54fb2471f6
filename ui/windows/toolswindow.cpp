// SPDX-License-Identifier: MIT
// The tools window: its place, the link, the list commands and the generator.
#include "windows/toolswindow.h"

#include "draw.h"
#include "platform/pictures.h"
#include "platform/pinnedwindow.h"
#include "platform/windowanchor.h"
#include "platform/qtext.h"
#include "widgets/linklabel.h"
#include "widgets/listbox.h"
#include "windows/screenreadernames.h"

#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace kivra {

ToolsWindow::ToolsWindow(Services services, QWidget* parent)
    : TicketWindow(table(), kTitle, services, parent)
{
    const ControlSet& c = controls();
    titleLabel = c.get<QLabel>("Label3");
    titleShadow = c.get<QLabel>("Label4");
    siteLink = c.get<LinkLabel>("Label6");
    removeButton = c.get<QPushButton>("Command4");
    clearListButton = c.get<QPushButton>("Command5");
    saveListButton = c.get<QPushButton>("Command6");
    generateButton = c.get<QPushButton>("Command7");
    addPickButton = c.get<QPushButton>("Command8");
    clearResultsButton = c.get<QPushButton>("Command9");
    drawButton = c.get<QPushButton>("generate");
    idleTimer = c.get<QTimer>("Funky");
    for (std::size_t k = 1; k <= pick_.size(); ++k)
        pick_[k - 1] = c.get<QLineEdit>(qPrintable(QStringLiteral("Num(%1)").arg(k)));

    nameToolsControls(c, pick_);

    // Tab never stops on the link, so F6 takes the focus there and back, as it moves
    // between the parts of a window elsewhere on the desktop. Function keys type
    // nothing, so no box's filter ever saw F6.
    auto* toLink = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(toLink, &QShortcut::activated, this, &ToolsWindow::toggleLinkFocus);

    connect(siteLink, &LinkLabel::clicked, this, &ToolsWindow::openLink);
    // The caption beside the link says where it goes; a screen reader hears it with it.
    siteLink->setAccessibleDescription(c.get<QLabel>("Label7")->text());
    connect(removeButton, &QPushButton::clicked, this, &ToolsWindow::removeTicket);
    connect(clearListButton, &QPushButton::clicked, this, &ToolsWindow::clearList);
    connect(clearResultsButton, &QPushButton::clicked, this, &ToolsWindow::clearResults);
    connect(generateButton, &QPushButton::clicked, this, &ToolsWindow::generate);
    connect(addPickButton, &QPushButton::clicked, this, &ToolsWindow::addPick);
    connect(drawButton, &QPushButton::clicked, this, &ToolsWindow::drawPick);

    setWindowTitle(kTitle);
    setWindowIcon(loadIcon(QStringLiteral(":/pictures/emblem.png")));
    // Fixed single border with the system menu and the close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    keepSize(*this, kSize);
    if (const QScreen* shown = screen())
        placeOn(shown->availableGeometry());
    pinWindow(*this);
    keepUnshaded(*this);
    new WindowAnchor(*this, kSize);
    resultList->setFocus();
}

void ToolsWindow::placeOn(const QRect& available)
{
    const QRect centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), available);
    if (available.contains(centred)) {
        setGeometry(centred);
        return;
    }
    // Too large for the screen: a window that cannot be moved must keep its title
    // bar and top-left corner on it, so its frame goes to the screen's corner.
    move(centred.width() <= available.width() ? centred.x() : available.x(),
         centred.height() <= available.height() ? centred.y() : available.y());
}

void ToolsWindow::toggleLinkFocus()
{
    if (siteLink->hasFocus()) {
        if (beforeLink_)
            beforeLink_->setFocus(Qt::ShortcutFocusReason);
        else
            focusNextChild();
        return;
    }
    beforeLink_ = focusWidget();
    siteLink->setFocus(Qt::ShortcutFocusReason);
}

void ToolsWindow::openLink()
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(siteLink->text());
    services_.opener.open(url);
}

void ToolsWindow::removeTicket()
{
    // A failure (no line selected) changes nothing, but is said; afterwards nothing is
    // selected.
    if (ticketList->lines().removeAt(ticketList->listIndex())) {
        ticketList->setListIndex(-1);
        tell(QStringLiteral("ticket removed"));
    } else {
        tell(QStringLiteral("no ticket selected"));
    }
}

void ToolsWindow::clearList()
{
    if (services_.messages.ask(this, kTitle, kClearListPrompt)) {
        ticketList->lines().clear();
        tell(QStringLiteral("list cleared"));
    } else {
        tell(QStringLiteral("list kept"));
    }
}

void ToolsWindow::clearResults()
{
    resultList->lines().clear();
    tell(QStringLiteral("results cleared"));
}

void ToolsWindow::generate()
{
    Generate(services_.random, [this] { drawPick(); });
    QStringList pick;
    for (const QLineEdit* box : pick_)
        pick << box->text();
    tell(QStringLiteral("drawn: ") + pick.join(QLatin1Char(' ')));
}

void ToolsWindow::addPick()
{
    addTicketFrom(pick_);
}

void ToolsWindow::drawPick()
{
    idleTimer->stop();
    const Pick pick = RunDraw(services_.random);
    for (std::size_t i = 0; i < pick.size(); ++i)
        pick_[i]->setText(toQt(pick[i]));
}

bool ToolsWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    if (isMoveCommand(eventType, message)) {
        *result = 0;
        return true;
    }
    return TicketWindow::nativeEvent(eventType, message, result);
}

} // namespace kivra
