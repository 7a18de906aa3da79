#include "features/transfer.h"

#include <algorithm>

#include "features/error_dispatch.h"
#include "serial/serial_port.h"
#include "session/caller_io.h"
#include "session/event_log.h"
#include "session/shared_texts.h"
#include "session/start_up.h"
#include "session/status_line.h"
#include "sys/file_helpers.h"

namespace vinta::features {
namespace {

using session::Door;

constexpr std::int32_t kLogSite = 25525;
constexpr std::int32_t kProgramSite = 25540;
constexpr std::size_t kLoggedNameWidth = 12;

// The log line comes before the transfer, whatever its outcome; a locked log only
// loses the line.
void LogDownload(Door& door, const std::string& file_name) {
  sys::FileHelpers& helpers = door.machine.file_helpers;
  if (door.session.ShareLoaded) helpers.SetShareRetry(8, 3);
  std::string name = file_name;
  name.resize(std::max(name.size(), kLoggedNameWidth), ' ');
  try {
    session::LogEvent(door, " Downloaded " + name, kLogSite);
  } catch (const session::Failure& failure) {
    ErrorDispatch(door, failure);
  }
  if (door.session.ShareLoaded) helpers.SetShareRetry(3, 1);
}

void CloseEverything(Door& door) {
  door.CloseWorkFile();
  door.CloseHeaderFile();
  door.CloseList();
  if (!door.session.NoSerial) door.machine.port.PortClose();
}

// The program's own result is not looked at; a program that could not be started
// at all is noted for the sysop, and the caller gets his line back all the same.
void RunProgram(Door& door, const std::string& command) {
  if (door.machine.show_local) door.machine.show_local();
  std::string problem = door.machine.run_command(command);
  if (problem.empty()) return;
  session::ShowLocal(door, problem + session::CR + session::LF);
  ErrorDispatch(door, session::Failure{session::error::kDeviceUnavailable, kProgramSite});
}

}  // namespace

void RunTransfer(Door& door, const std::string& file_name, const std::string& command) {
  session::Say(door, 6, true, "Begin transfer now (CTRL X (Several times) to abort)");
  LogDownload(door, file_name);
  session::StatusLineHigh(door);
  CloseEverything(door);
  RunProgram(door, command);
  session::PauseSeconds(door, 1);
  if (!door.session.NoSerial) session::OpenPort(door);
  session::ClearScreen(door);
  session::GoTo(session::Place::kDownloadCommand);
}

}  // namespace vinta::features
