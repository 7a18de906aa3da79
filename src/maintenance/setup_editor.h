// The node setup editor: the full-screen form of one node's VINTAx.DEF.
#pragma once

#include <string>

#include "maintenance/screen.h"

namespace vinta::maintenance {

// Loads the node's configuration (its file, or the defaults) and runs the form until
// the sysop saves, quits or leaves the node prompt empty.
void EditNodeSetup(Screen& screen, const std::string& node_id);

}  // namespace vinta::maintenance
