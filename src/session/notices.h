// The file notices that many features show, and the local fatal notice.
#pragma once

#include <cstdint>
#include <string>

#include "session/door.h"
#include "session/sysop_report.h"

namespace vinta::machine {
class Console;
}
namespace vinta::platform {
class FileSystem;
}

namespace vinta::session {

// What a notice uses: the caller's terminal it is shown on, the session and the
// configuration that give the caller's, the sysop's and the board's names, the
// sysop's channel, the files that name a file as it is on this system, and the
// local screen, where the sysop alone reads some notices.
struct Notices {
  CallerTerminal& terminal;
  const DoorSession& session;
  const NodeConfig& config;
  const SysopChannel& sysop_channel;
  const platform::FileSystem& files;
  machine::Console& console;
};

// The notices of one session.
Notices NoticesOf(Door& door);

// Tells the caller that a file is missing, and the sysop with the system's reason
// when the look for it gave one; returns to the calling step.
void MissingFileNotice(const Notices& notices, const std::string& name, const std::string& reason = "");
// The read-error text for a file, ended by a line feed (no resumption); the sysop is
// told the trouble (FailureTrouble).
void ReadErrorText(const Notices& notices, const std::string& name, const std::string& trouble);
// Tells the caller that a file could not be read, and the sysop the trouble, and
// continues at the main menu. It takes the door, whose display channel it closes
// and whose search menu it leaves.
[[noreturn]] void ReadErrorNotice(Door& door, const std::string& name, const std::string& trouble);
// Continues only when the feature's switch in the configuration is 1; otherwise
// tells the caller it is not enabled and returns to the command prompt.
void RequireFeature(const Notices& notices, std::int16_t enabled, const std::string& feature);
// Local screen only: in bright white, after an empty line, how to run the door
// without a caller.
void LocalModeHint(machine::Console& console);
// Local screen only: the text on row 12 with a bell, then a 2-second wait.
void FatalNotice(Door& door, const std::string& text);

}  // namespace vinta::session
