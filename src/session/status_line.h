// The sysop's status line at the foot of the local screen.
#pragma once

#include "session/door.h"

namespace vinta::session {

// Row 25: the caller, the program, the node, the minutes left and the sysop's keys.
void StatusLine(Door& door);
// The same text on row 24 with row 25 blank (while a transfer program runs).
void StatusLineHigh(Door& door);
// Blanks row 25, leaving the cursor where it was.
void ClearStatusLine(Door& door);

}  // namespace vinta::session
