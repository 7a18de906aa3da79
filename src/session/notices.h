// The file notices that many features show, and the local fatal notice.
#pragma once

#include <cstdint>
#include <string>

#include "session/door.h"

namespace vinta::session {

// Tells the caller that a file is missing, and the sysop with the system's reason
// when the look for it gave one; returns to the calling step.
void MissingFileNotice(Door& door, const std::string& name, const std::string& reason = "");
// The read-error text for a file, ended by a line feed (no resumption); the sysop is
// told the trouble (FailureTrouble).
void ReadErrorText(Door& door, const std::string& name, const std::string& trouble);
// Tells the caller that a file could not be read, and the sysop the trouble, and
// continues at the main menu.
[[noreturn]] void ReadErrorNotice(Door& door, const std::string& name, const std::string& trouble);
// Continues only when the feature's switch in the configuration is 1; otherwise
// tells the caller it is not enabled and returns to the command prompt.
void RequireFeature(Door& door, std::int16_t enabled, const std::string& feature);
// Local screen only: in bright white, after an empty line, how to run the door
// without a caller.
void LocalModeHint(machine::Console& console);
// Local screen only: the text on row 12 with a bell, then a 2-second wait.
void FatalNotice(Door& door, const std::string& text);

}  // namespace vinta::session
