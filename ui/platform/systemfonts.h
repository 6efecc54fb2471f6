// SPDX-License-Identifier: MIT
// What each system adds to the windows' fonts, one file per system (fontconfig/,
// win32/, none/), chosen when building.
#pragma once

#include <QString>

#include <thread>

namespace kivra {

// The family of a font file the program carries itself, loaded for this program
// alone: on Windows from the fonts folder beside the program. Empty where the
// system installs the look-alikes with the program, or the file cannot be loaded.
[[nodiscard]] QString loadBundledFamily(const char* file);

// A thread that reads the system's font configuration under a locale of its own
// (fontconfig's), or no thread where there is none to read or the thread cannot
// start: Qt then reads it itself, as always.
[[nodiscard]] std::thread startReadingFontConfiguration();

} // namespace kivra
