// SPDX-License-Identifier: MIT
// The Kivra Number Checker window: the check with "Add", and warnings while the
// user types a number outside 1 to 49.
#pragma once

#include "windows/ticketwindow.h"

namespace kivra {

class CheckerWindow final : public TicketWindow {
    Q_OBJECT

public:
    explicit CheckerWindow(Services services, QWidget* parent = nullptr);

    [[nodiscard]] static std::span<const Control> table();

    static inline const QString kTitle = QStringLiteral("Kivra Number Checker");
    static inline const QString kCaption = QStringLiteral("Kivra Checker");
    static inline const QString kTooBig = QStringLiteral("error: no numbers bigger than %1").arg(kHighestNumber);
    static inline const QString kTooSmall = QStringLiteral("error: no numbers smaller than 1");

private:
    // The range warnings of a number box, after every edit by the user.
    void warnOfRange(const QLineEdit& box);

    QLabel* noteLabel; // Label3: the note under the lists
};

} // namespace kivra
