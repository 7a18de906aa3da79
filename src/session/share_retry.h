// How long a write waits for a file that another node holds: the usual sharing
// retries, and the longer ones that the writers of VINTA.LOG and of the user
// databases, which every node appends to, wait with.
#pragma once

#include "session/door_session.h"

namespace vinta::sys {
class FileHelpers;
}

namespace vinta::session {

// The usual retries (3, with a delay of 1), where the sharing locks are there.
void UseUsualShareRetry(sys::FileHelpers& helpers, const DoorSession& session);

// The longer retries (8, with a delay of 3) while it lives, where the sharing
// locks are there; the usual ones again however the writes under it end: done,
// failed, or left for a place.
class LongerShareRetry {
 public:
  LongerShareRetry(sys::FileHelpers& helpers, const DoorSession& session);
  ~LongerShareRetry();
  LongerShareRetry(const LongerShareRetry&) = delete;
  LongerShareRetry& operator=(const LongerShareRetry&) = delete;

 private:
  sys::FileHelpers& helpers_;
  const DoorSession& session_;
};

}  // namespace vinta::session
