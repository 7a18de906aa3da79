// Local maintenance: the full-screen menu of the setup editor, the list conversion
// and the local test runs.
#pragma once

#include <string>

#include "maintenance/screen.h"
#include "session/equipment.h"

namespace vinta::maintenance {

// Runs the menu until the sysop quits it or a local run ends the session. A
// configuration file that cannot be read, a hang-up of the sysop's terminal and a
// request to end end the program (session::SessionEnd).
void MaintenanceMenu(session::Equipment& equipment);

// The node prompt at the foot of the menu: the node typed, upper-cased, "1" when
// nothing was typed.
std::string NodePrompt(Screen& screen, const std::string& prompt);

}  // namespace vinta::maintenance
