// SPDX-License-Identifier: MIT
// Where Qt reaches no session bus (Windows), none can hold it.
#include "platform/sessionbus.h"

namespace kivra {

void setAsideDeafSessionBus(const char*) { }

} // namespace kivra
