/*
 * Turns the two signal flags and the seat into one ending, without changing the flags.
 */
#include "platform/signal_ending.h"

namespace vinta::platform {

SignalEnding EndingBySignal(const SignalFlags& signals, SignalSeat seat) {
  // Read once, so a SIGHUP arriving midway cannot split the two decisions.
  const bool hangup = signals.HangupReceived();
  if (!hangup && !signals.TerminateRequested()) return SignalEnding::kNone;
  switch (seat) {
    case SignalSeat::kRemoteCaller: return SignalEnding::kCarrierLost;
    case SignalSeat::kLocalCaller: return hangup ? SignalEnding::kCarrierLost : SignalEnding::kReturnToBoard;
    case SignalSeat::kMaintenance: return SignalEnding::kEndProgram;
  }
  return SignalEnding::kNone;
}

}  // namespace vinta::platform
