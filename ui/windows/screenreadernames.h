// SPDX-License-Identifier: MIT
// What screen readers call the windows' controls, in the windows' own words: each row
// of boxes by its caption and place ("This weeks numbers, 1 of 6"), the lists by their
// frames, the pictures by what they show. Frames and buttons keep their captions.
#pragma once

#include "windows/controltable.h"

#include <span>

class QLineEdit;

namespace kivra {

// A row of number boxes, left to right.
using BoxRow = std::span<QLineEdit* const>;

// The controls both windows have: the rows of this week's numbers, of the next
// ticket and of the ticket under check, and the rest by their names in the table.
void nameTicketControls(const ControlSet& controls, BoxRow winning, BoxRow entry, BoxRow hidden);
// The tools window's own: the generator's boxes and "Add", its frame, the pictures.
void nameToolsControls(const ControlSet& controls, BoxRow pick);

} // namespace kivra
