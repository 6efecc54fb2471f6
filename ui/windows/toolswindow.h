// SPDX-License-Identifier: MIT
// The Kivra Tools window: the check, the ticket list commands, the number
// generator and the link to the lottery's site.
#pragma once

#include "windows/checkwindow.h"

#include <QPointer>

class QTimer;

namespace kivra {

class LinkLabel;

class ToolsWindow final : public CheckWindow {
    Q_OBJECT

public:
    explicit ToolsWindow(Services services, QWidget* parent = nullptr);

    [[nodiscard]] static std::span<const Control> table();

    static inline const QString kTitle = QStringLiteral("Kivra Tools");
    // The lone carriage return is the line break of the question, as message boxes take it.
    static inline const QString kClearListPrompt
        = QStringLiteral("Are you sure you want clear the list box?\rThis  can not be reversed");

    void Label6_Click();
    void Command4_Click();
    void Command5_Click();
    void Command9_Click();
    void Command7_Click();
    void Command8_Click();
    // One run of the draw generator; "Generate" calls it one to five times.
    void generate_Click();

    // Num(1) to Num(6): the pick, left to right.
    [[nodiscard]] QLineEdit* Num(int index) const { return num_.at(static_cast<std::size_t>(index - 1)); }

    QLabel *Label3, *Label4;
    LinkLabel* Label6;
    QPushButton *Command4, *Command5, *Command6, *Command7, *Command8, *Command9, *generate;
    QTimer* Funky;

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
