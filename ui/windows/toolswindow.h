// SPDX-License-Identifier: MIT
// The Kivra Tools window: the check, the ticket list commands, the number
// generator and the link to the lottery's site.
#pragma once

#include "windows/ticketwindow.h"

#include <QPointer>

class QTimer;

namespace kivra {

class LinkLabel;

class ToolsWindow final : public TicketWindow {
    Q_OBJECT

public:
    explicit ToolsWindow(Services services, QWidget* parent = nullptr);

    [[nodiscard]] static std::span<const Control> table();

    static inline const QString kTitle = QStringLiteral("Kivra Tools");
    static constexpr QSize kSize{820, 424}; // fixed
    // The lone carriage return is the line break of the question, as message boxes take it.
    static inline const QString kClearListPrompt
        = QStringLiteral("Are you sure you want clear the list box?\rThis  can not be reversed");

protected:
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // The handlers, named by what they do, each on its control's click or key.
    void openLink();     // the link: opens the lottery's site
    void removeTicket(); // "Remove": the selected ticket
    void clearList();    // "Clear List": every ticket, after a question
    void clearResults(); // "clear list": the results
    void generate();     // "Generate": the draw, one to five times
    void addPick();      // the generator's "Add": the pick as a ticket
    // One run of the draw generator; "Generate" calls it one to five times.
    void drawPick();
    // F6: to the link, and back to where the focus was.
    void toggleLinkFocus();

    // The controls of this window's own, found by their rows in the table.
    QLabel* titleLabel;              // Label3: "Kivra Tools v1.0"
    QLabel* titleShadow;             // Label4: the title's grey shadow
    LinkLabel* siteLink;             // Label6: the link to the lottery's site
    QPushButton* removeButton;       // Command4: "Remove"
    QPushButton* clearListButton;    // Command5: "Clear List"
    QPushButton* saveListButton;     // Command6: "Save List", disabled
    QPushButton* generateButton;     // Command7: the generator's "Generate"
    QPushButton* addPickButton;      // Command8: the generator's "Add"
    QPushButton* clearResultsButton; // Command9: the results' "clear list"
    QPushButton* drawButton;         // generate: the draw, hidden; "Generate" calls its handler
    QTimer* idleTimer;               // Funky: off, and never switched on

    // Centred on the available area where the window fits it.
    void placeOn(const QRect& available);

    Row pick_{}; // Num(1) to Num(6): the pick, left to right
    QPointer<QWidget> beforeLink_;
};

} // namespace kivra
