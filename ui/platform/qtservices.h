// SPDX-License-Identifier: MIT
// The services as the programs use them: real message boxes and the desktop's opener.
#pragma once

#include "platform/services.h"

#include <bitset>
#include <memory>
#include <optional>

class QMessageBox;

namespace kivra {

// The keys the system says are down at this moment, by their native virtual key
// (QKeyEvent::nativeVirtualKey()); nothing where the system does not say.
using KeysDown = std::bitset<256>;
using KeysDownReader = std::optional<KeysDown> (*)();
// Windows' own state of the keys (GetAsyncKeyState); nothing elsewhere, where the
// toolkit's auto-repeat flag is right.
[[nodiscard]] std::optional<KeysDown> systemKeysDown();

class QtMessageService final : public MessageService {
public:
    explicit QtMessageService(KeysDownReader keysDown = systemKeysDown)
        : keysDown_(keysDown)
    { }

    void warn(QWidget* parent, const QString& title, const QString& text) override;
    bool ask(QWidget* parent, const QString& title, const QString& text) override;

    // The boxes as warn() and ask() show them, built but not yet shown.
    [[nodiscard]] static std::unique_ptr<QMessageBox> warning(QWidget* parent, const QString& title,
                                                              const QString& text);
    [[nodiscard]] static std::unique_ptr<QMessageBox> question(QWidget* parent, const QString& title,
                                                               const QString& text);

    // Styles differ in how they draw a lone CR, so it becomes a line feed here.
    [[nodiscard]] static QString displayText(const QString& text);
    // How wide a box must be for a window manager to show its whole title: the
    // title in the bold desktop font, beside the icon and three buttons.
    [[nodiscard]] static int widthForTitle(const QString& title);

private:
    KeysDownReader keysDown_;
};

class DesktopUrlOpener final : public UrlOpener {
public:
    void open(const QUrl& url) override;
};

} // namespace kivra
