// The spine of the session: start-up, the common return to the menus, and every
// way out of the door.
#pragma once

#include "session/door.h"

namespace vinta::session {

// Starts the session for the node in NodeId (set by the program entry or the local
// menu, with LocalRun, NoSerial and ColourMode) and continues at the menus.
[[noreturn]] void StartDoor(Door& door);
// The common end of every feature; with_line first sends an empty line.
[[noreturn]] void BackToMenu(Door& door, bool with_line);
// BackToMenu without its press-Enter pause.
[[noreturn]] void BackToMenuWithoutPause(Door& door, bool with_line);
// The epilogue screen, then LeaveDoor.
[[noreturn]] void ShowEpilogue(Door& door);
// "Returning you to ..." and the return to the board (or to the local menu).
[[noreturn]] void LeaveDoor(Door& door);
// The orderly end of a session.
[[noreturn]] void ReturnToBoard(Door& door);
// The exit when the door cannot serve a caller.
[[noreturn]] void NoCarrierExit(Door& door);
// The closing steps of the exits: the list, the sharing retries, the port.
[[noreturn]] void CloseAndEnd(Door& door);
// The handler of the carrier event: logs the lost carrier and ends.
[[noreturn]] void CarrierLost(Door& door);
// Opens the node's serial port; a failure is thrown at the port's site.
void OpenPort(Door& door);

}  // namespace vinta::session
