// Signal flags that a test sets, without a real signal reaching the process.
#pragma once

#include "platform/signal_flags.h"

namespace vinta::testing {

class FakeSignals final : public platform::SignalFlags {
 public:
  // The board hangs up the session (SIGHUP).
  void Hangup() { hangup_ = true; }
  // The board asks the door to end (SIGTERM).
  void Terminate() { terminate_ = true; }

  bool HangupReceived() const override { return hangup_; }
  bool TerminateRequested() const override { return terminate_; }

 private:
  bool hangup_ = false;
  bool terminate_ = false;
};

}  // namespace vinta::testing
