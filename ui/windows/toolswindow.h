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

    void openLink();     // the link: opens the lottery's site
    void removeTicket(); // "Remove": the selected ticket
    void clearList();    // "Clear List": every ticket, after a question
    void clearResults(); // "clear list": the results
    void generate();     // "Generate": the draw, one to five times
    void addPick();      // the generator's "Add": the pick as a ticket
    // One run of the draw generator; "Generate" calls it one to five times.
    void drawPick();

    // Num(1) to Num(6): the pick, left to right.
    [[nodiscard]] QLineEdit* Num(int index) const { return num_.at(static_cast<std::size_t>(index - 1)); }

    QLabel* Label3;         // the title, "Kivra Tools v1.0"
    QLabel* Label4;         // its grey shadow
    LinkLabel* Label6;      // the link to the lottery's site
    QPushButton *Command4, *Command5, *Command6; // "Remove", "Clear List", "Save List" (disabled)
    QPushButton *Command7, *Command8;            // the generator's "Generate" and "Add"
    QPushButton* Command9;  // the results' "clear list"
    QPushButton* drawButton; // "generate": the draw generator, hidden; "Generate" calls its handler
    QTimer* idleTimer;      // "Funky": off, and never switched on

    // F6: to the link, and back to where the focus was.
    void toggleLinkFocus();

protected:
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // Centred on the available area where the window fits it.
    void placeOn(const QRect& available);

    Row num_;
    QPointer<QWidget> beforeLink_;
};

} // namespace kivra
