// The spine of the session: start-up, the common return to the menus, and every
// way out of the door.
#pragma once

#include "session/door.h"
#include "session/place_entry.h"

namespace vinta::session {

// Starts the session for the node in NodeId (set by the program entry or the local
// menu, with LocalRun, NoSerial and ColourMode) and continues at the menus.
[[noreturn]] void StartDoor(Door& door, PlaceEntry entry);
// The built-in line that tells a caller that every node of the door is taken.
void ShowBusyNotice(CallerTerminal& terminal);
// The common end of every feature.
[[noreturn]] void BackToMenu(Door& door, PlaceEntry entry);
// BackToMenu, first sending an empty line.
[[noreturn]] void BackToMenuWithLine(Door& door, PlaceEntry entry);
// Goes to BackToMenu without its press-Enter pause.
[[noreturn]] void BackToMenuWithoutPause(Door& door, bool with_line);
// The epilogue screen, then LeaveDoor.
[[noreturn]] void ShowEpilogue(Door& door, PlaceEntry entry);
// "Returning you to ..." and the return to the board (or to the local menu).
[[noreturn]] void LeaveDoor(Door& door, PlaceEntry entry);
// The orderly end of a session.
[[noreturn]] void ReturnToBoard(Door& door, PlaceEntry entry);
// The exit when the door cannot serve a caller.
[[noreturn]] void NoCarrierExit(Door& door, PlaceEntry entry);
// The place of the closing steps, where the exits and the failure handler end.
[[noreturn]] void CloseAndEnd(Door& door, PlaceEntry entry);
// The closing steps of the exits (the list, the sharing retries, the port), then
// the end of the session; also the end of the local utilities that borrow a door.
[[noreturn]] void EndSession(Door& door);
// The handler of the carrier event: logs the lost carrier and ends.
[[noreturn]] void CarrierLost(Door& door, PlaceEntry entry);
// Opens the node's serial port; a failure is thrown at the port's site.
void OpenPort(serial::SerialPort& port, const DoorSession& session, const NodeConfig& config);

}  // namespace vinta::session
