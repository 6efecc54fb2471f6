// SPDX-License-Identifier: MIT
// A session bus that takes a connection and never answers would hold Qt's first use
// of it (its accessibility bridge, the one-instance check) for good, and the window
// would never open.
#pragma once

namespace kivra {

// Before anything of Qt's starts: a child process connects to the session bus, and a
// bus that has not answered it within kSessionBusAnswerMs is set aside for this
// program (said in one line on standard error), which then starts as without one.
void setAsideDeafSessionBus(const char* programName);

inline constexpr int kSessionBusAnswerMs = 2000;

} // namespace kivra
