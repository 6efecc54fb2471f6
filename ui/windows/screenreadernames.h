// SPDX-License-Identifier: MIT
// What screen readers call the windows' controls, in the windows' own words: each row
// of boxes by its caption and place ("This weeks numbers, 1 of 6"), the lists by their
// frames, the pictures by what they show. Frames and buttons keep their captions.
#pragma once

namespace kivra {

class TicketWindow;
class ToolsWindow;

// The controls both windows have.
void nameTicketControls(TicketWindow& window);
// The tools window's own: the generator's boxes and "Add", its frame, the pictures.
void nameToolsControls(ToolsWindow& window);

} // namespace kivra
