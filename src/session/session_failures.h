// The failures of the session's own steps: its start, the drop files, the port,
// the prelude, the busy screen and the epilogue, the caller's input, the colour
// display files and the exit.
#pragma once

#include <string>

#include "session/door.h"
#include "session/failure_row.h"
#include "session/sysop_report.h"

namespace vinta::session {

// The row of site among the session's steps, nullptr when it is none of theirs;
// the drop files' rows come from their board types, so that no type lacks one.
FailureHandler SessionFailureHandler(Site site);

// A failure that ends the session: logged, shown locally, and told with its file
// and reason, the site named after what.
void TellSessionEnded(const SysopReport& report, const Failure& failure, const std::string& what,
                      const std::string& after = "");

// Tells the sysop that the session ended on the failure, and ends it.
[[noreturn]] void LogFailureAndEnd(Door& door, const Failure& failure);

}  // namespace vinta::session
