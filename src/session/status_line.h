// The sysop's status line at the foot of the local screen.
#pragma once

#include "session/door_session.h"

namespace vinta::machine {
class Console;
}

namespace vinta::session {

// Row 25: the caller, the program, the node, the minutes left and the sysop's keys.
void StatusLine(machine::Console& console, const DoorSession& session);
// The same text on row 24 with row 25 blank (while a transfer program runs).
void StatusLineHigh(machine::Console& console, const DoorSession& session);
// Blanks row 25, leaving the cursor where it was.
void ClearStatusLine(machine::Console& console);

}  // namespace vinta::session
