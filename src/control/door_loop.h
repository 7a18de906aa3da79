// The loop at the top of a session: it enters the place that the last step named
// and hands every failure to the failure handler.
#pragma once

#include "session/door.h"

namespace vinta::control {

// Runs a session from its start until it ends: returns normally when the session is
// over (the process then ends), throws session::LocalRunOver after a local run.
void RunSession(session::Door& door);

}  // namespace vinta::control
