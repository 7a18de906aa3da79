/*
 * Carries a session from its first step to its end as a chain of places: each place function
 * finishes by jumping to the next one or by throwing the end of the session. StartDoor reads the
 * configuration and the drop file, prepares the line and the time budget, settles colour, and goes
 * on to the busy screen or the prelude. Features come back through ReturnToMenu, which reads the
 * flags in menu_return. The exits lead to ReturnToBoard or EndSession, which close the list, the
 * port and the work file and throw SessionEnd; a local run leaves by LocalRunOver instead.
 */
#include "session/start_up.h"

#include <algorithm>

#include "machine/console.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "serial/serial_port.h"
#include "session/board_types.h"
#include "session/caller_io.h"
#include "session/drop_files.h"
#include "session/event_log.h"
#include "session/jump.h"
#include "session/line_setup.h"
#include "session/local_colour.h"
#include "session/notices.h"
#include "session/session_clock.h"
#include "session/share_retry.h"
#include "session/shared_texts.h"
#include "session/speed.h"
#include "session/status_line.h"
#include "session/sysop_report.h"
#include "sys/file_helpers.h"
#include "sys/string_helpers.h"

namespace vinta::session {
namespace {

constexpr std::int16_t kLocalRunMinutes = 90;
// The most minutes whose seconds still fit the 16-bit second count.
constexpr std::int16_t kMostMinutes = 546;

// DOS names are found whatever their case, so capitals lose nothing there; a Linux
// path is case-sensitive and is taken as written.
void CapitaliseConfiguration(NodeConfig& config) {
  for (std::string* directory :
       {&config.BoardDir, &config.SelectDir, &config.ViewDir, &config.AddDir, &config.DownloadDir})
    if (!platform::IsLinuxPath(*directory)) sys::UpperCase(*directory);
  sys::UpperCase(config.SysopName);
}

// The configured minutes win, the drop file's serve when the configuration gives less than 1, and
// a local run overrides both. The clamp comes before the multiplication because the seconds are
// 16-bit: 546 minutes make 32760, while 547 would make 32820, past the limit of 32767.
void GrantMinutes(DoorSession& session, const NodeConfig& config) {
  session.budget.MinutesAllowed = config.MinutesAllowedCfg;
  if (session.budget.MinutesAllowed < 1) session.budget.MinutesAllowed = session.budget.DropMinutesLeft;
  if (session.LocalRun) session.budget.MinutesAllowed = kLocalRunMinutes;
  session.budget.MinutesAllowed = std::clamp<std::int16_t>(session.budget.MinutesAllowed, 0, kMostMinutes);
  session.budget.SecondsAllowed = static_cast<std::int16_t>(session.budget.MinutesAllowed * 60);
}

// Start and end are counted from one reading of the clock, so the budget is exactly SecondsAllowed
// long. GrantMinutes must have run before.
void FixEndTime(const SessionClock& time) {
  TimeBudget& session = time.budget;
  session.StartSecond = WholeSecondsNow(time);
  SetTimeLeft(session, session.StartSecond, session.SecondsAllowed);
}

// The early return leaves ColourMode as it was set before the start, which is how a local run
// keeps its own choice.
void DecideColour(DoorSession& session, const NodeConfig& config) {
  if (session.LocalRun || config.ColourAllowed == 0) return;
  const BoardType* type = FindBoardType(config.BoardType);
  session.ColourMode = type != nullptr && type->wants_colour(session.GraphicsText);
}

// The start once the drop file is read: the port, the time, the texts, the carrier test.
void PrepareLine(Door& door) {
  DoorSession& session = door.session;
  session.PortNumber = PortNumberOf(door.config.ComPort);
  GrantMinutes(session, door.config);
  // Stays a NUL until StartDoor has decided on colour, so an exit before that sends no ANSI
  // sequence.
  session.ResetSequence = NulReset;
  if (session.LocalRun) {
    session.CallerFirstName = "Sysop";
    session.CallerLastName = "(local)";
  }
  // RateCode is also passed in as the fallback, so a text without a positive speed leaves it
  // alone.
  session.RateCode =
      SpeedCodeFromText(session.FullSpeedText.empty() ? session.SpeedText : session.FullSpeedText, session.RateCode);
  KeepCallerOnNamedLine(door.equipment.lines, session);
  // Without a serial line there is no port to open and no carrier to test.
  if (session.NoSerial) return;
  OpenPort(door.equipment.port, session, door.config);
  if (door.equipment.port.PortSendChar('\0') == 0) {
    // Reported here because a Failure thrown from this point would be caught in StartDoor and lose
    // its carrier test site to kInitializing.
    TellSysopWhy(SysopReportOf(door), "no carrier on " + door.config.ComPort, "the caller's line is closed or hung up",
                 Failure{error::kDeviceFault, Site::kCarrierTest});
    GoTo(Place::kNoCarrierExit);
  }
  // Enabled only once the test character has gone out, so a line already dead takes the no-carrier
  // exit and not the carrier event.
  door.equipment.port.EnableCarrierEvent();
}

void ShowPlainFile(Door& door, const std::string& name, Site site) {
  TextFile& file = door.OpenWorkFile(name, site);
  while (!file.AtEnd()) {
    door.terminal.Send(file.ReadLine(site));
  }
  door.CloseWorkFile();
}

void ShowColourFile(Door& door, const std::string& name, Site site) {
  door.OpenWorkFile(name, site);
  ShowFile(door);
  door.CloseWorkFile();
}

// A prelude that was shown leads through kBackToMenu, whose pause gives the caller time to read
// it; with no file there is nothing to read, and the main menu comes at once.
[[noreturn]] void ShowPrelude(Door& door) {
  if (door.session.ColourMode && door.Exists("VINTAC.PRE")) {
    ShowColourFile(door, "VINTAC.PRE", Site::kPrelude);
    GoTo(Place::kBackToMenu);
  }
  if (door.Exists("VINTA.PRE")) {
    ShowPlainFile(door, "VINTA.PRE", Site::kPrelude);
    GoTo(Place::kBackToMenu);
  }
  GoTo(Place::kMainMenu);
}

// Every node of the range has its door: the caller is told, and goes back to the
// board once the text has gone out (or its grace is over).
[[noreturn]] void ShowBusyScreen(Door& door) {
  // Set before the first text goes out, so that it covers the whole busy screen.
  door.io.LastWords = true;
  if (door.session.ColourMode && door.Exists("VINTAC.BSY")) {
    ShowColourFile(door, "VINTAC.BSY", Site::kBusyScreen);
  } else if (door.Exists("VINTA.BSY")) {
    ShowPlainFile(door, "VINTA.BSY", Site::kBusyScreen);
  } else {
    ShowBusyNotice(door.terminal);
  }
  GoTo(Place::kReturnToBoard);
}

void FirstScreen(Door& door) {
  DoorSession& session = door.session;
  session.budget.StartClock = door.equipment.clock.TimeText().substr(0, 5);
  door.CloseWorkFile();
  sys::CapitalizeWords(session.CallerFirstName);
  sys::CapitalizeWords(session.CallerLastName);
  sys::CapitalizeWords(door.config.SysopName);
  door.terminal.ClearScreen();
  PlainLocalColour(door.equipment.console);
  door.io.Foreground = 7;
  door.io.Background = 0;
  session.search.FoundState = session::Found::kNothing;
  if (!session.LocalRun) door.terminal.Say(kMenuColour, ProgramName + CopyrightText);
}

}  // namespace

void OpenPort(serial::SerialPort& port, const DoorSession& session, const NodeConfig& config) {
  std::string reason;
  // Not a device failure (57), which the failure handler answers with the command
  // prompt: without its port the door cannot go on.
  if (!port.PortOpen(session.PortNumber, config.Handshake, reason))
    throw Failure{error::kDeviceUnavailable, Site::kPort, "", reason};
}

void StartDoor(Door& door, PlaceEntry) {
  DoorSession& session = door.session;
  // Settled first, since the reports to the sysop and the reading of the node's configuration
  // follow.
  if (session.NodeId.empty()) session.NodeId = "1";
  session.ShareLoaded = sys::FileHelpers::ShareInstalled();
  // The door still serves the caller without them, but the sysop must know.
  for (const EquipmentTrouble& trouble : door.equipment.troubles)
    TellSysopWhy(SysopReportOf(door), trouble.what, trouble.why, Failure{error::kDeviceUnavailable, trouble.site});
  // The configuration comes before PrepareLine, which takes the port name, the handshake and the
  // allowed minutes from it.
  ReadNodeConfig(door);
  CapitaliseConfiguration(door.config);
  if (!session.LocalRun) ReadDropFile(door);
  try {
    PrepareLine(door);
  } catch (const Failure& failure) {
    // Keeps its own site, so that PortUnusable answers it; SetUpFailed would go to kReturnToBoard,
    // which writes to the port.
    if (failure.SiteNumber == Site::kPort) throw;
    Failure set_up = failure;
    set_up.SiteNumber = Site::kInitializing;
    throw set_up;
  }
  // Replaces whatever PrepareLine made of the speed texts with the class of 9600.
  if (session.NoSerial) session.RateCode = -6;
  // Needs the SecondsAllowed that PrepareLine granted.
  FixEndTime(ClockOf(door));
  session.Started = true;
  DecideColour(door.session, door.config);
  SettleCharset(door.equipment, door.session);
  if (session.ColourMode) session.ResetSequence = AnsiReset;
  // Comes after the colour decision, which chooses between VINTAC.BSY and VINTA.BSY, and does not
  // return.
  if (session.start.AllNodesBusy) ShowBusyScreen(door);
  FirstScreen(door);
  ShowPrelude(door);
}

void ShowBusyNotice(CallerTerminal& terminal) { terminal.SayWrapped(kMenuColour, BusyNotice); }

namespace {

[[noreturn]] void ReturnToMenu(Door& door, bool with_line) {
  if (with_line) door.terminal.Send("");
  door.CloseWorkFile();
  PlainLocalColour(door.equipment.console);
  door.session.search.TextMode = false;
  if (!door.session.ExpertMode && !door.session.menu_return.SkipPause) {
    door.terminal.UseColour(kMenuColour);
    door.terminal.PressEnter();
  }
  // Cleared before the jump, so one request skips one pause and the next return to the menus waits
  // again.
  door.session.menu_return.SkipPause = false;
  GoTo(door.session.menu_return.InSearchMenu ? Place::kSearchMenu : Place::kMainMenu);
}

}  // namespace

void BackToMenu(Door& door, PlaceEntry) { ReturnToMenu(door, false); }

void BackToMenuWithLine(Door& door, PlaceEntry) { ReturnToMenu(door, true); }

void BackToMenuWithoutPause(Door& door, bool with_line) {
  door.session.menu_return.SkipPause = true;
  GoTo(with_line ? Place::kBackToMenuWithLine : Place::kBackToMenu);
}

// A failure while the screen is shown also ends at kLeaveDoor, by way of EpilogueUnreadable, so
// the farewell follows either way.
void ShowEpilogue(Door& door, PlaceEntry) {
  door.session.search.FoundState = session::Found::kNothing;
  if (door.session.ColourMode && door.Exists("VINTAC.EPI")) {
    ShowColourFile(door, "VINTAC.EPI", Site::kEpilogue);
  } else if (door.Exists("VINTA.EPI")) {
    ShowPlainFile(door, "VINTA.EPI", Site::kEpilogue);
  }
  GoTo(Place::kLeaveDoor);
}

void LeaveDoor(Door& door, PlaceEntry) {
  door.terminal.Say(kMenuColour, LF + "Returning you to " + door.config.BoardName + "...." + LF);
  // The jump does not return, so the lines below belong to a local run alone: it waits for Enter,
  // then ends with LocalRunOver.
  if (!door.session.LocalRun) GoTo(Place::kReturnToBoard);
  PlainLocalColour(door.equipment.console);
  door.terminal.PressEnter(LF);
  throw LocalRunOver{};
}

void ReturnToBoard(Door& door, PlaceEntry) {
  // The reset has to go out while the port is still open, so that the caller's colours do not
  // carry over to the board.
  if (!door.session.NoSerial) door.equipment.port.PortSendText(door.session.ResetSequence);
  ClearStatusLine(door.equipment.console);
  door.CloseList();
  if (!door.session.NoSerial) door.equipment.port.PortClose();
  door.CloseWorkFile();
  throw SessionEnd{};
}

void NoCarrierExit(Door& door, PlaceEntry) {
  LocalModeHint(door.equipment.console);
  ClearStatusLine(door.equipment.console);
  GoTo(Place::kCloseAndEnd);
}

void CloseAndEnd(Door& door, PlaceEntry) { EndSession(door); }

// Unlike ReturnToBoard, sends the caller nothing, so it also serves when the carrier is gone or
// the port never opened. It puts the usual sharing retries back as well.
void EndSession(Door& door) {
  door.CloseList();
  UseUsualShareRetry(door.equipment.file_helpers, door.session);
  if (!door.session.NoSerial) door.equipment.port.PortClose();
  door.CloseWorkFile();
  throw SessionEnd{};
}

void CarrierLost(Door& door, PlaceEntry) {
  constexpr int kBlinkingBrightWhite = 31;
  door.equipment.console.SetColour(kBlinkingBrightWhite, 0);
  door.equipment.console.Write(" [ CARRIER LOST ]" + CR + LF);
  PlainLocalColour(door.equipment.console);
  // Logged under kExit, so that a failed write is answered by LogLineLost, which ends at the same
  // place as this function.
  LogEvent(EventLogOf(door), " Dropped Carrier " + std::string(7, ' '), Site::kExit);
  GoTo(Place::kCloseAndEnd);
}

}  // namespace vinta::session
