#include "features/transfer.h"

#include <algorithm>

#include "features/caller_notices.h"
#include "features/feature_log.h"
#include "features/line_settling.h"
#include "machine/console.h"
#include "search/catalog_page.h"
#include "serial/serial_port.h"
#include "session/caller_io.h"
#include "session/caller_keys.h"
#include "session/shared_texts.h"
#include "session/start_up.h"
#include "session/status_line.h"

namespace vinta::features {
namespace {

using session::Door;
using session::LF;

constexpr std::size_t kLoggedNameWidth = 12;
// A ZMODEM receiver that missed the sender's "over and out" sends its finish header
// again after 10 seconds; the headers of a receiver still talking are no keys.
constexpr double kTransferTailSeconds = 12;

// The log line of a transfer, once its outcome is known: the event words and the
// file name padded to 12. A locked log only loses the line.
void LogTransfer(Door& door, const std::string& words, const std::string& file_name) {
  std::string name = file_name;
  name.resize(std::max(name.size(), kLoggedNameWidth), ' ');
  LogAndGoOn(door, words + name, session::Site::kDownloadLog);
}

void CloseEverything(Door& door) {
  door.CloseWorkFile();
  door.CloseHeaderFile();
  door.CloseList();
  if (!door.session.NoSerial) door.equipment.port.PortClose();
}

// A program that could not be started at all is noted for the sysop as well.
platform::CommandOutcome RunProgram(Door& door, const std::string& command) {
  if (door.equipment.show_local) door.equipment.show_local();
  platform::CommandOutcome outcome = door.equipment.run_command(command);
  if (!outcome.problem.empty()) {
    door.equipment.console.Write(outcome.problem + session::CR + LF);
    door.HandFailure(
        session::Failure{session::error::kDeviceUnavailable, session::Site::kTransferProgram, "", outcome.problem});
  }
  return outcome;
}

// A second with nobody on the line first: a receiver on a pty then sees the sender
// gone, as on a modem it sees the end of the transfer, and stops waiting for more.
void TakeLineBack(Door& door) {
  session::PauseSeconds(door, 1);
  if (door.session.NoSerial) return;
  session::OpenPort(door.equipment.port, door.session, door.config);
  DiscardUntilQuiet(door);
  session::ExpectTransferTail(door.io.Keys, door.equipment.clock, kTransferTailSeconds);
}

// The caller must know that he has no file; the notice stays on his screen, at the
// catalog prompt, for him to try again.
[[noreturn]] void TransferIncomplete(Door& door, const std::string& file_name) {
  LogTransfer(door, " Incomplete ", file_name);
  door.terminal.ClearScreen();
  door.terminal.SayWrapped(session::kErrorColour,
                           LF + TransferIncompleteText(door.session.CallerFirstName, file_name) + LF);
  search::OfferRelist(door.session.catalog);
  session::GoTo(session::Place::kDownloadCatalogPrompt);
}

// A caller who took none of the program's output for as long as the session lets
// output wait is held to the session's limits, as if the door's own had stalled.
[[noreturn]] void CallerStalled(Door& door, const std::string& file_name) {
  TakeLineBack(door);
  LogTransfer(door, " Incomplete ", file_name);
  session::EndForStalledOutput(door);
}

}  // namespace

void RunTransfer(Door& door, const std::string& file_name, const std::string& command) {
  door.terminal.Say(session::kMenuColour, "Begin transfer now (CTRL X (Several times) to abort)");
  session::StatusLineHigh(door.equipment.console, door.session);
  CloseEverything(door);
  platform::CommandOutcome outcome = RunProgram(door, command);
  // The program was told of the stall as of a hang-up: the stall decides.
  if (outcome.caller_stalled) CallerStalled(door, file_name);
  // The board wants the door to end, or the caller hung up, while the program had
  // the line: the program has been told, and the door ends as for a lost carrier.
  if (outcome.interrupted) session::GoTo(session::Place::kCarrierLost);
  TakeLineBack(door);
  if (!outcome.succeeded()) TransferIncomplete(door, file_name);
  LogTransfer(door, " Downloaded ", file_name);
  door.terminal.ClearScreen();
  session::GoTo(session::Place::kDownloadCommand);
}

}  // namespace vinta::features
