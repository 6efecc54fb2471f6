// SPDX-License-Identifier: MIT
// Where the system does not say which keys are down, the toolkit's repeat flag serves.
#include "platform/qtservices.h"

namespace kivra {

std::optional<KeysDown> systemKeysDown()
{
    return std::nullopt;
}

} // namespace kivra
