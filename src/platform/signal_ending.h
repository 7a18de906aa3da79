// The one rule for what SIGHUP and SIGTERM mean to the door, by whom it serves.
#pragma once

#include "platform/signal_flags.h"

namespace vinta::platform {

// Whom the door serves when a signal arrives.
enum class SignalSeat {
  kRemoteCaller,  // a caller on the line
  kLocalCaller,   // a caller at the sysop's terminal: logged on at the board's keyboard, or a local run
  kMaintenance,   // the sysop at the maintenance screens, with no session running
};

// How a signal ends what the door is doing.
enum class SignalEnding {
  kNone,           // no signal that ends it
  kCarrierLost,    // as if the caller had hung up
  kReturnToBoard,  // the session ends and the caller goes back to the board
  kEndProgram,     // the program ends
};

// For a remote caller SIGHUP and SIGTERM alike are his carrier loss: the board wants
// the line back, and the door leaves by the path a hang-up takes. A caller at the
// sysop's terminal has lost his line only when that terminal hangs up (SIGHUP);
// SIGTERM returns him to the board. With no session, either ends the program.
// SIGHUP wins when both arrived.
SignalEnding EndingBySignal(const SignalFlags& signals, SignalSeat seat);

}  // namespace vinta::platform
