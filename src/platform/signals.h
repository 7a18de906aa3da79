// The signals a door must answer: hang-up and termination (and, for the probe,
// interruption) set flags and wake the waiter through a pipe; a broken pipe is
// reported by write() instead of killing us.
#pragma once

#include <string>

#include "platform/signal_flags.h"

namespace vinta::platform {

// Installs the handlers for SIGHUP and SIGTERM, and for SIGWINCH (it only wakes the
// waiter), and ignores SIGPIPE. Safe to call again.
// False with a reason when the wake-up pipe cannot be made.
bool InstallSignalHandlers(std::string& reason);

// Installs the handlers of InstallSignalHandlers and one for SIGINT as well, for a
// program that ends on it by its own way out (--probe); the door leaves SIGINT as
// the system has it. False with a reason when they cannot be installed.
bool WatchInterrupt(std::string& reason);

// Makes writes to a closed pipe or socket fail with EPIPE instead of ending the process.
void IgnoreBrokenPipe();

// SIGHUP arrived: the caller's session was hung up.
bool HangupReceived();

// SIGTERM arrived: the board software wants the door to end.
bool TerminateRequested();

// The signal that asks the program to end, of those that came: SIGHUP, else
// SIGTERM, else SIGINT; 0 when none of them came.
int EndingSignal();

// The signal's name as the sysop knows it ("SIGTERM").
std::string SignalName(int signal_number);

// The flags that this process's handlers set, for the code that is handed them.
class ProcessSignalFlags final : public SignalFlags {
 public:
  bool HangupReceived() const override;
  bool TerminateRequested() const override;
};

// Forgets every flag (a new session in the same process, or a test).
void ClearSignalFlags();

// The read end of the wake-up pipe (non-blocking; readable after a signal), -1 before
// InstallSignalHandlers.
int SignalDescriptor();

// Reads what the wake-up pipe holds, so that a wait that goes on after a signal
// that does not end it (SIGWINCH) is not woken again at once.
void EmptySignalPipe();

}  // namespace vinta::platform
