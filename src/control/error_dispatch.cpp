/*
 * Picks what follows a failed step, trying the most general answer first. A device failure in a
 * started session goes back to the command prompt, so the step's own handler is not asked.
 * Otherwise the owner of the site decides, and the error number counts only when no owner has a
 * handler.
 */
#include "control/error_dispatch.h"

#include "control/failure_owners.h"
#include "machine/console.h"
#include "session/caller_io.h"
#include "session/session_failures.h"
#include "session/status_line.h"

namespace vinta::control {
namespace {

using session::Door;
using session::Failure;
using session::GoTo;
using session::Place;
namespace error = session::error;

[[noreturn]] void Untrapped(Door& door, const Failure& failure) {
  session::TellSessionEnded(session::SysopReportOf(door), failure, "untrapped error", ", the session ended");
  machine::Console& console = door.equipment.console;
  console.ClearWindow();
  console.Locate(12, 1);
  console.Write("\aUntrapped error.... Exiting Door");
  session::PauseSeconds(door, 2);
  session::ClearStatusLine(door.equipment.console);
  GoTo(Place::kCloseAndEnd);
}

bool IsDeviceFailure(std::int16_t error_number) {
  return error_number == error::kDeviceIo || error_number == error::kDeviceTimeout ||
         error_number == error::kDeviceFault;
}

// Asked only after the owners, so a step with its own handler keeps it even for an overflow.
bool IsComputationFailure(std::int16_t error_number) {
  return error_number == error::kIllegalFunctionCall || error_number == error::kOverflow;
}

}  // namespace

void ErrorDispatch(Door& door, const Failure& failure) {
  // Before the session exists there is no command prompt to go back to: a device
  // failure while the drop file is read takes the row of its step.
  if (IsDeviceFailure(failure.ErrorNumber) && door.session.Started) {
    session::PauseSeconds(door, 1);
    GoTo(Place::kCommandPrompt);
  }
  // A handler that returns makes this function return too, and RunSession then enters the command
  // prompt.
  if (session::FailureHandler handle = OwnersFailureHandler(failure.SiteNumber)) return handle(door, failure);
  if (IsComputationFailure(failure.ErrorNumber)) session::LogFailureAndEnd(door, failure);
  Untrapped(door, failure);
}

}  // namespace vinta::control
