// SPDX-License-Identifier: MIT
// The number boxes' rule, its three guards in their order.
#include "widgets/numberboxguard.h"

#include "platform/services.h"

#include "widgets/numberboxtext.h"
#include "widgets/numberkeyfilter.h"
#include "widgets/pastedtextfilter.h"

#include <QLineEdit>

namespace kivra {

NumberBoxGuard::NumberBoxGuard(MessageService& messages, const QString& title, QWidget* window)
    : QObject(window)
    , keys_(new NumberKeyFilter(messages, title, window))
    , pasted_(new PastedTextFilter(
          [keys = keys_] { keys->refuse(); },
          [&messages, title, window] { messages.warn(window, title, PastedTextFilter::kClipboardSilent); }, this))
{ }

void NumberBoxGuard::guard(QLineEdit& box)
{
    box.setValidator(new NumberBoxValidator(&box));
    pasted_->watch(box);
    keys_->watch(box);
}

} // namespace kivra
