// SPDX-License-Identifier: MIT
// The key filter of every number box: digits, "." and Backspace go through; any
// other character is refused with "error: no letters" and swallowed. Text that comes
// without a key press meets the boxes' rule instead (pastedtextfilter.h).
#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace kivra {

class MessageService;

class NumberKeyFilter final : public QObject {
    Q_OBJECT

public:
    NumberKeyFilter(MessageService& messages, QString title, QWidget* window);

    void watch(QLineEdit& box);

    // The character a key would type, worked out from the key and its modifiers since
    // the event's text differs between platforms; nothing for keys that type none.
    [[nodiscard]] static std::optional<char16_t> characterCode(const QKeyEvent& event);
    [[nodiscard]] static bool accepts(char16_t code);

    static inline const QString kRefusal = QStringLiteral("error: no letters");

    // The refusal: the message box, with the program title.
    void refuse();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MessageService& messages_;
    QString title_;
    QWidget* window_;
};

} // namespace kivra
