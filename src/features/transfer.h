// Handing the caller's line to an external transfer program and taking it back.
#pragma once

#include <string>

#include "session/door.h"

namespace vinta::features {

// Announces the transfer, logs the download, shows the sysop's status line on row
// 24, closes every file and the port, runs the command and waits for it, opens the
// port again and continues at the freshly listed download catalog.
[[noreturn]] void RunTransfer(session::Door& door, const std::string& file_name, const std::string& command);

}  // namespace vinta::features
