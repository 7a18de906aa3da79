// The program: the door for one caller, or local maintenance with /L.
#pragma once

#include <string>

#include "session/machine.h"

namespace vinta::maintenance {

// Runs the program for a command-line tail; returns the exit code, always 0.
int ProgramEntry(session::Machine& machine, const std::string& command_tail);

}  // namespace vinta::maintenance
