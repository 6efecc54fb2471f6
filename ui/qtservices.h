// SPDX-License-Identifier: MIT
// The services as the programs use them: real message boxes and the desktop's opener.
#pragma once

#include "services.h"

namespace kivra {

class QtMessageService final : public MessageService {
public:
    void warn(QWidget* parent, const QString& title, const QString& text) override;
    bool ask(QWidget* parent, const QString& title, const QString& text) override;

    // Styles differ in how they draw a lone CR, so it becomes a line feed here.
    [[nodiscard]] static QString displayText(const QString& text);
};

class DesktopUrlOpener final : public UrlOpener {
public:
    void open(const QUrl& url) override;
};

} // namespace kivra
