/*
 * Answers a failure by its site: SessionFailureHandler picks a handler, and the handler ends in a
 * jump to a place, so control never returns to the step that failed. The site is looked up in
 * kRows first and then among the board types, which hold the sites of the drop files. Failures of
 * the prelude, the epilogue and colour files cost only the screen, and the session moves on to its
 * next place; the other handlers tell the sysop before they leave the door.
 */
#include "session/session_failures.h"

#include <array>

#include "machine/console.h"
#include "session/board_types.h"
#include "session/caller_io.h"
#include "session/line_setup.h"
#include "session/notices.h"
#include "session/shared_texts.h"
#include "session/start_up.h"
#include "session/sysop_report.h"

namespace vinta::session {
namespace {

[[noreturn]] void PreludeUnreadable(Door& door, const Failure&) {
  door.session.menu_return.KeepScreen = true;
  GoTo(Place::kMainMenu);
}

[[noreturn]] void EpilogueUnreadable(Door&, const Failure&) { GoTo(Place::kLeaveDoor); }

// Colour mode and the reset sequence change together, so that ReturnToBoard later sends the NUL
// and not an ANSI reset to a caller whose colour is now off.
[[noreturn]] void ColourFileUnreadable(Door& door, const Failure&) {
  door.session.ColourMode = false;
  door.session.ResetSequence = NulReset;
  GoTo(Place::kBackToMenu);
}

// StartDoor gives this site to whatever PrepareLine throws, apart from a failure of the port
// itself.
[[noreturn]] void SetUpFailed(Door& door, const Failure& failure) {
  TellSysopWhy(SysopReportOf(door), "the session could not be set up", FailureTrouble(door.equipment.files, failure),
               failure);
  door.equipment.console.Write("Error Initializing Door");
  GoTo(Place::kReturnToBoard);
}

// Only appends to the log fail at the exit: the sysop keeps the line it lost.
[[noreturn]] void LogLineLost(Door& door, const Failure& failure) {
  TellLostWrite(SysopReportOf(door), failure);
  GoTo(Place::kCloseAndEnd);
}

// The caller still learns why he goes back at once.
[[noreturn]] void BusyScreenUnreadable(Door& door, const Failure& failure) {
  TellSysopWhy(SysopReportOf(door), "busy screen unreadable", FailureTrouble(door.equipment.files, failure), failure);
  ShowBusyNotice(door.terminal);
  GoTo(Place::kReturnToBoard);
}

// Ends at kCloseAndEnd and not at kReturnToBoard, because the latter sends the reset sequence
// through the port, which did not open. The reason given by the port is preferred; the meaning of
// the error number stands in when it is empty.
[[noreturn]] void PortUnusable(Door& door, const Failure& failure) {
  TellSysopWhy(SysopReportOf(door), UnopenedLineText(door.equipment.lines, door.session, door.config),
               failure.Reason.empty() ? ErrorMeaning(failure.ErrorNumber) : failure.Reason, failure);
  door.equipment.console.Write("Error opening " + door.config.ComPort);
  GoTo(Place::kCloseAndEnd);
}

[[noreturn]] void DropFileFailure(Door& door, const Failure& failure, const std::string& notice) {
  TellSysopWhy(SysopReportOf(door), "drop file unreadable", FailureTrouble(door.equipment.files, failure), failure);
  FatalNotice(door, notice);
  LocalModeHint(door.equipment.console);
  GoTo(Place::kCloseAndEnd);
}

[[noreturn]] void DropFileUnreadable(Door& door, const Failure& failure) {
  DropFileFailure(door, failure, "Error reading " + failure.FileName);
}

// A board type whose file another process may hold names the lock.
[[noreturn]] void DropFileUnreadableOrLocked(Door& door, const Failure& failure) {
  // DropFileFailure does not return, so the general message below is reached only for other error
  // numbers.
  if (failure.ErrorNumber == error::kPermissionDenied)
    DropFileFailure(door, failure, failure.FileName + " NODE " + door.session.NodeId + " locked by another process!");
  DropFileFailure(door, failure, "Error reading " + failure.FileName);
}

constexpr std::array kRows = {
    FailureRow{Site::kInitializing, SetUpFailed},
    FailureRow{Site::kPrelude, PreludeUnreadable},
    FailureRow{Site::kBusyScreen, BusyScreenUnreadable},
    FailureRow{Site::kEpilogue, EpilogueUnreadable},
    FailureRow{Site::kCallerInput, LogFailureAndEnd},
    FailureRow{Site::kColourFile, ColourFileUnreadable},
    FailureRow{Site::kExit, LogLineLost},
    FailureRow{Site::kPort, PortUnusable},
};

}  // namespace

FailureHandler SessionFailureHandler(Site site) {
  if (FailureHandler handler = HandlerOf(kRows, site)) return handler;
  for (const BoardType& type : BoardTypes())
    if (type.site == site) return type.tells_lock ? DropFileUnreadableOrLocked : DropFileUnreadable;
  // Neither a session step nor a drop file: the nullptr tells that the site has no handler here.
  return nullptr;
}

void TellSessionEnded(const SysopReport& report, const Failure& failure, const std::string& what,
                      const std::string& after) {
  const std::string site = std::to_string(SiteNumberOf(failure.SiteNumber));
  // The failure is logged while the arguments are evaluated, so the log has been tried before
  // TellSysop runs and its outcome can be part of what the sysop is told.
  TellSysop(report, what + " at site " + site + after, FailureTrouble(report.log.files, failure),
            LogFailureOrTrouble(report.log, failure, true));
}

void LogFailureAndEnd(Door& door, const Failure& failure) {
  TellSessionEnded(SysopReportOf(door), failure, "the session ended");
  GoTo(Place::kCloseAndEnd);
}

}  // namespace vinta::session
