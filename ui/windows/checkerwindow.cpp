// SPDX-License-Identifier: MIT
// The checker window's range warnings.
#include "windows/checkerwindow.h"
#include "platform/qtext.h"

#include <QLabel>
#include <QLineEdit>

namespace kivra {

CheckerWindow::CheckerWindow(Services services, QWidget* parent)
    : TicketWindow(table(), kTitle, services, parent)
{
    noteLabel = controls().get<QLabel>("Label3");

    // textEdited, not textChanged: the boxes' initial texts must bring no warning.
    for (QLineEdit* box : numberBoxes())
        connect(box, &QLineEdit::textEdited, this, [this, box] { warnOfRange(*box); });

    setWindowTitle(kCaption);
    resize(530, 384);
    currentNumber->setFocus();
}

void CheckerWindow::warnOfRange(const QLineEdit& box)
{
    // A text that reads as no number (an emptied box, ".", a pasted letter) brings
    // nothing: nothing depends on the warnings, and they would only get in the way.
    const auto value = NumberValue(toCore(box.text()));
    if (!value)
        return;
    if (*value > kHighestNumber)
        services_.messages.warn(this, kTitle, kTooBig);
    if (*value < 1)
        services_.messages.warn(this, kTitle, kTooSmall);
}

} // namespace kivra
