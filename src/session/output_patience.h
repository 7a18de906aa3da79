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
  // The same bounds for a stall that begins now: the idle minutes, and no longer
  // than the time left, or the grace if that is longer.
  double LongestStall() override;

  // How long the last lines of a session may take to get through.
  static constexpr double kGraceSeconds = 10;

 private:
  // Only the grace is left: the time is used up, or the last words are going out.
  bool GraceOnly();
  double IdleSeconds() const;

  Door& door_;
};

}  // namespace vinta::session
