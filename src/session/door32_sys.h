// DOOR32.SYS, the drop file of the boards that hand a door its caller on a socket.
#pragma once

#include <string>

#include "session/board_types.h"

namespace vinta::session {

// Reads the DOOR32.SYS at path into the session: the comm type and handle of the
// caller's line (DropCommType, DropHandle), the speed, the caller's real name, the
// minutes left, the emulation and the board's node (DropNode, when line 11 is
// there). Comm type 0 is a caller at the board's keyboard. A file of fewer than
// 10 lines, or a comm type, handle or minute count that is not a whole number,
// fails at its site.
void ReadDoor32Sys(const DropFileTarget& target, const std::string& path);

}  // namespace vinta::session
