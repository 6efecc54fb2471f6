// SPDX-License-Identifier: MIT
// Everything that keeps a number box to its rule, put on each box in the one order
// that works: the box's own validator (numberboxtext.h), the paste filter
// (pastedtextfilter.h), then the key filter (numberkeyfilter.h). The filter put on
// last sees an event first, so the key filter refuses Ctrl+V before the paste filter
// could take it for a paste.
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

namespace kivra {

class MessageService;
class NumberKeyFilter;
class PastedTextFilter;

class NumberBoxGuard final : public QObject {
    Q_OBJECT

public:
    // Refusals are told in a message box with the program title, over the window.
    NumberBoxGuard(MessageService& messages, const QString& title, QWidget* window);

    void guard(QLineEdit& box);

private:
    NumberKeyFilter* keys_;
    PastedTextFilter* pasted_;
};

} // namespace kivra
