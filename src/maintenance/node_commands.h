// The sysop's commands on the running nodes: bbsvinta [--board DIR] --watch [NODE]
// and bbsvinta [--board DIR] --nodes, for the board started in or named.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/caller_line.h"

namespace vinta::maintenance {

// Runs the command that the arguments (the command line after the program's name)
// name, with the sysop's terminal on in and out and the report on report; its exit
// code. None when the arguments name no such command.
std::optional<int> NodeCommand(const std::vector<std::string>& arguments,
                               const platform::EnvironmentLookup& environment, int in, int out, std::ostream& report);

}  // namespace vinta::maintenance
