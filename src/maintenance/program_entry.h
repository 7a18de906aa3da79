// Where the program starts: the door for a caller, or local maintenance with /L.
#pragma once

#include <string>

#include "session/door_session.h"
#include "session/equipment.h"

namespace vinta::maintenance {

// The command-line tail asks for local maintenance: "/L" anywhere, in either case.
bool AsksForMaintenance(const std::string& command_tail);

// Runs the program for the command-line tail: leading blanks skipped and letters
// made capitals, a tail holding "/L" anywhere starts local maintenance, any other
// is the node identifier of a door session, started as request asks. Returns the
// exit code, always 0.
int ProgramEntry(session::Equipment& equipment, const std::string& command_tail,
                 const session::StartRequest& request = {});

}  // namespace vinta::maintenance
