// The door's one failure handler: from the kind of failure and the step that failed
// it chooses the notice, the log line and the place where the session goes on.
#pragma once

#include "session/door.h"
#include "session/jump.h"

namespace vinta::control {

// Handles a failure. It never returns to the failed step: it continues at a place
// (by throwing a Jump) or ends the session; only the failures that the failed step
// itself gets over (the header file, a download's log line) return, so that the
// step can go on.
void ErrorDispatch(session::Door& door, const session::Failure& failure);

}  // namespace vinta::control
