// What the board and the terminal have told the door by signal, as the door asks
// about it: the process's own handlers in the program, a fake in tests.
#pragma once

namespace vinta::platform {

class SignalFlags {
 public:
  virtual ~SignalFlags() = default;
  // SIGHUP arrived: the line or the terminal of the session was hung up.
  virtual bool HangupReceived() const = 0;
  // SIGTERM arrived: the board software wants the door to end.
  virtual bool TerminateRequested() const = 0;
};

}  // namespace vinta::platform
