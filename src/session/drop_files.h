// The drop file that the board software wrote for the caller.
#pragma once

#include "session/door.h"

namespace vinta::session {

// Reads the drop file of the configured board type (board_types.h) from BoardDir
// into the session: the caller's names, minutes left, colour preference and speed,
// or a local logon. A drop file that the start names is read in its place, and its
// name (DOOR32.SYS ...) sets BoardType where it tells one. A missing file ends the
// door through NoCarrierExit; read failures are thrown.
void ReadDropFile(Door& door);

}  // namespace vinta::session
