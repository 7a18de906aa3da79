// DOOR.SYS, the line-numbered drop file of most of today's board software.
#pragma once

#include <string>

#include "session/board_types.h"

namespace vinta::session {

// Reads the DOOR.SYS at path into the session: the port (COM0: is a caller at the
// board's keyboard), the speed, the caller's name, the minutes left and the
// graphics mode. Only the first 20 lines are read, so the 31-, 36-, 52- and
// 55-line variants all serve; a shorter file fails (error 62 at its site).
void ReadDoorSys(const DropFileTarget& target, const std::string& path);

}  // namespace vinta::session
