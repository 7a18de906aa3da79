// Why the door ends without serving its caller, told where the sysop looks: a
// line on the sysop's channel (standard error, unless that is the caller's line)
// and a failure line in VINTA.LOG.
#pragma once

#include <cstdint>
#include <string>

#include "session/door.h"
#include "session/site.h"

namespace vinta::session {

// Tells the sysop why, naming the node, and logs the failure as error_number at
// site; when the log cannot be written, says that too. Nothing in a local run,
// whose sysop reads the local screen.
void TellSysopWhy(Door& door, const std::string& why, std::int16_t error_number, Site site);

// A file as the sysop finds it: the name the door used, its path on this system
// and, when it cannot be read, the system's reason.
std::string FileTrouble(Door& door, const std::string& dos_name);

// What an error number means, in a few words.
std::string ErrorMeaning(std::int16_t error_number);

}  // namespace vinta::session
