// SPDX-License-Identifier: MIT
// No live region of its own: AT-SPI's screen readers hear the announcer itself.
#include "platform/liveregion.h"

namespace kivra {

struct LiveRegion::Native { };

LiveRegion::LiveRegion(QWidget& window)
    : window_(window)
{ }

LiveRegion::~LiveRegion() = default;

void LiveRegion::tell(const QString&) { }

} // namespace kivra
