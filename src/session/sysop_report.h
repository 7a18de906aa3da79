// Why the door ends, or what the sysop must put right, told where the sysop looks:
// a line on the sysop's channel (standard error, unless that is the caller's line),
// the reason on the local screen below the notice the door shows, and a failure
// line in VINTA.LOG.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "session/door.h"
#include "session/event_log.h"
#include "session/jump.h"

namespace vinta::machine {
class Console;
}
namespace vinta::platform {
class FileSystem;
}

namespace vinta::session {

// Logs the failure line (shown on the local screen too when show_locally); when
// the log cannot be written, gives the lines the sysop must be told of that
// (LostWriteTrouble), else none.
std::vector<std::string> LogFailureOrTrouble(const EventLog& log, const Failure& failure, bool show_locally);

// What the sysop must be told of an append that failed: a line with the file and
// why, and a line with the text that it could not store (when the failure has it).
std::vector<std::string> LostWriteTrouble(const platform::FileSystem& files, const Failure& failure);

// The sysop's channel: Equipment::tell_sysop.
using SysopChannel = std::function<void(const std::string& line)>;

// Where the sysop is told of a session's troubles: his channel, the event log (with
// the session it names and the local screen), and the reasons kept for that screen
// (Door::sysop_reasons).
struct SysopReport {
  const SysopChannel& channel;
  EventLog log;
  std::vector<std::string>& reasons;
};

// The sysop's report of one session.
SysopReport SysopReportOf(Door& door);

// For an append whose failure the session goes on after: tells the sysop
// LostWriteTrouble on his channel and on the local screen.
void TellLostWrite(const SysopReport& report, const Failure& failure);

// Gives the sysop one line on his channel, naming the session's node; nothing in a
// local run, whose sysop reads the local screen.
void TellSysopLine(const SysopChannel& channel, const DoorSession& session, const std::string& line);

// For a notice that asks the caller to tell the sysop of a file: the sysop is told
// himself on his channel, with the caller's name ("node N: caller NAME: what: trouble");
// nothing in a local run.
void TellSysopOfNotice(const SysopChannel& channel, const DoorSession& session, const std::string& what,
                       const std::string& trouble);

// Tells the sysop what went wrong and why, when the session ends on it. In a door
// run "node N: what: why" goes to the sysop's channel, each line of log_trouble
// after it as a line of its own; in every run why and log_trouble are kept for the
// local screen (ShowSysopReasons).
void TellSysop(const SysopReport& report, const std::string& what, const std::string& why,
               const std::vector<std::string>& log_trouble = {});

// Shows the reasons told in this session (Door::sysop_reasons) on the local screen,
// and forgets them, once it has ended:
// from the row below its last text (the notices and the hint), one row each,
// without moving the cursor or scrolling.
void ShowSysopReasons(machine::Console& console, std::vector<std::string>& reasons);

// For a failure whose own notice stands for the failure line on the local screen
// (a start that cannot serve the caller, a port that will not open, a signal pipe
// that cannot be made): logs the line without showing it, and tells the sysop. A
// local run logs nothing: its sysop reads the local screen.
void TellSysopWhy(const SysopReport& report, const std::string& what, const std::string& why, const Failure& failure);

// A file as the sysop finds it: the name the door used, its path on this system
// and the system's reason, when the failure carried one.
std::string FileTrouble(const platform::FileSystem& files, const std::string& dos_name, const std::string& reason);

// The file and the system's reason of a failure, then what its error means; the
// reason and the meaning when it names no file.
std::string FailureTrouble(const platform::FileSystem& files, const Failure& failure);

// What an error number means, in a few words.
std::string ErrorMeaning(std::int16_t error_number);

}  // namespace vinta::session
