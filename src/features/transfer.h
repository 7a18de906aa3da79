// Handing the caller's line to an external transfer program and taking it back.
#pragma once

#include <string>

#include "session/door.h"

namespace vinta::features {

// Announces the transfer, shows the sysop's status line on row 24, closes every file
// and the port, runs the command and waits for it, opens the port again once the
// caller's receiver has finished, and logs the outcome. A download goes on at the
// freshly listed download catalog; a transfer that did not complete is told to the
// caller at the catalog prompt; a signal or hang-up meanwhile ends the session as
// for a lost carrier.
[[noreturn]] void RunTransfer(session::Door& door, const std::string& file_name, const std::string& command);

}  // namespace vinta::features
