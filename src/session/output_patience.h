// How long the door's output waits for a caller who takes none.
#pragma once

#include "serial/serial_port.h"

namespace vinta::session {

class Door;

// The session's bounds on every wait for output: the idle minutes of no progress, and
// once its time is used up or its last words are going out, a short grace only. A
// door's patience is on its port for as long as the door lives.
class DoorPatience final : public serial::OutputPatience {
 public:
  explicit DoorPatience(Door& door);
  ~DoorPatience() override;
  DoorPatience(const DoorPatience&) = delete;
  DoorPatience& operator=(const DoorPatience&) = delete;

  bool MayWait(double stalled_seconds) override;

  // How long the last lines of a session may take to get through.
  static constexpr double kGraceSeconds = 10;

 private:
  Door& door_;
};

}  // namespace vinta::session
