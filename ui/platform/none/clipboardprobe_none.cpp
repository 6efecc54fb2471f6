// SPDX-License-Identifier: MIT
// Where the clipboard is not X11's, Qt reads it as the system has it.
#include "platform/clipboardprobe.h"

namespace kivra {

bool clipboardAnswers(QClipboard::Mode, int)
{
    return true;
}

} // namespace kivra
