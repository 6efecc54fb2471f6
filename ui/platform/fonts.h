// SPDX-License-Identifier: MIT
// The windows' fonts, each with a look-alike that the set-up installs, so the look
// does not depend on the machine.
#pragma once

#include <QFont>

#include <thread>

namespace kivra {

// "MS Sans Serif" 8.25 points: every control's text unless it names another.
[[nodiscard]] QFont standardFont();
// "Arial Black" 24 points bold: the tools window's title.
[[nodiscard]] QFont titleFont();

// Reads the system's font configuration on a second thread while it stands, so
// that Qt, opening the display meanwhile, finds it read when the first text needs
// it. The same configuration the system gives every program: nothing of how text
// looks or which fonts stand in for a missing glyph changes. The thread reads it
// under a locale of its own, so that it shares nothing with Qt setting the
// program's locale meanwhile. Wait before the first font is used; a font used
// sooner reads it once more, no harm done.
class FontSetUp {
public:
    FontSetUp();
    ~FontSetUp() { wait(); }
    FontSetUp(const FontSetUp&) = delete;
    FontSetUp& operator=(const FontSetUp&) = delete;

    void wait();

private:
    std::thread reader_;
};

} // namespace kivra
