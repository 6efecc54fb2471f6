// SPDX-License-Identifier: MIT
// Which keys Windows says are down, as the keyboard has them now.
#include "platform/qtservices.h"

#include <windows.h>

namespace kivra {

std::optional<KeysDown> systemKeysDown()
{
    KeysDown down;
    for (int key = 1; key < int(down.size()); ++key)
        down.set(std::size_t(key), (GetAsyncKeyState(key) & 0x8000) != 0);
    return down;
}

} // namespace kivra
