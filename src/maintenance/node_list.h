// The lines of the sysop's list of running nodes (bbsvinta --nodes), as text.
#pragma once

#include <string>

#include "platform/node_status.h"

namespace vinta::maintenance {

// The titles of the columns, with the line end.
std::string NodeListHeading();

// One node's line, with the line end: its status in the columns of the heading (a
// text wider than its column pushes the rest along), "(starting)" before the node
// has written one, or why its status file cannot be read. The minutes left are
// reckoned at now (seconds since the epoch).
std::string NodeListLine(const std::string& node, const platform::StatusFile& file, long now);

// What the list says when no node is running in the run directory.
std::string NoNodeRunningText(const std::string& directory);

}  // namespace vinta::maintenance
