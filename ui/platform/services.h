// SPDX-License-Identifier: MIT
// What a window needs from outside that a test must be able to script.
#pragma once

#include <QString>

class QUrl;
class QWidget;

namespace kivra {

class RandomSource;

// Modal message boxes. Texts may break lines with a lone carriage return.
class MessageService {
public:
    virtual ~MessageService() = default;
    // OK only, no icon.
    virtual void warn(QWidget* parent, const QString& title, const QString& text) = 0;
    // Yes and No with the question mark, No the default; true for Yes.
    virtual bool ask(QWidget* parent, const QString& title, const QString& text) = 0;
};

// Hands a web address to the desktop to open. Whether that worked is not reported.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const QUrl& url) = 0;
};

struct Services {
    MessageService& messages;
    RandomSource& random;
    UrlOpener& opener;
};

} // namespace kivra
