// A local test run of the door from the maintenance menu.
#pragma once

#include <string>

#include "session/equipment.h"

namespace vinta::maintenance {

// Runs the door for the node as if a caller were connected, from the local keyboard
// and without the serial port, starting with colour on or off. True when the run
// ended through the door's exit and the menu follows; false when the session ended
// otherwise (the time used up, a failure), which ends the program.
bool RunDoorLocally(session::Equipment& equipment, bool colour, const std::string& node_id);

}  // namespace vinta::maintenance
