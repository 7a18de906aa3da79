#include "session/output_patience.h"

#include <algorithm>

#include "session/caller_io.h"
#include "session/door.h"
#include "session/session_clock.h"

namespace vinta::session {

DoorPatience::DoorPatience(Door& door) : door_(door) { door.equipment.port.SetPatience(this); }

DoorPatience::~DoorPatience() {
  // A newer door on the same machine may have put its own on meanwhile.
  if (door_.equipment.port.patience() == this) door_.equipment.port.SetPatience(nullptr);
}

bool DoorPatience::MayWait(double stalled_seconds) {
  if (GraceOnly()) return stalled_seconds < kGraceSeconds;
  return stalled_seconds <= IdleSeconds();
}

// MayWait, asked as the stall goes on, cuts it at the idle minutes, or at the end of
// the session's time once it has lasted the grace.
double DoorPatience::LongestStall() {
  if (GraceOnly()) return kGraceSeconds;
  const double seconds_left = door_.session.budget.EndSecond - WholeSecondsNow(ClockOf(door_));
  return std::min(IdleSeconds(), std::max(seconds_left, kGraceSeconds));
}

bool DoorPatience::GraceOnly() { return door_.io.LastWords || TimeLimitReached(ClockOf(door_), door_.io.InChat); }

double DoorPatience::IdleSeconds() const { return door_.config.IdleMinutes * 60.0; }

}  // namespace vinta::session
