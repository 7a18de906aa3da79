#include "session/output_patience.h"

#include "session/caller_io.h"
#include "session/door.h"

namespace vinta::session {

DoorPatience::DoorPatience(Door& door) : door_(door) { door.machine.port.SetPatience(this); }

DoorPatience::~DoorPatience() {
  // A newer door on the same machine may have put its own on meanwhile.
  if (door_.machine.port.patience() == this) door_.machine.port.SetPatience(nullptr);
}

bool DoorPatience::MayWait(double stalled_seconds) {
  if (door_.io.LastWords || TimeLimitReached(door_)) return stalled_seconds < kGraceSeconds;
  return stalled_seconds <= door_.config.IdleMinutes * 60.0;
}

}  // namespace vinta::session
