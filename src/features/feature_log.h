// The log lines of the features that go on whether or not the log takes them.
#pragma once

#include <string>

#include "session/door.h"
#include "session/site.h"

namespace vinta::features {

// Appends the event to VINTA.LOG, waiting longer than other writes for a log that
// another node holds; a failure is handed to its row, which lets the feature go on.
void LogAndGoOn(session::Door& door, const std::string& event, session::Site site);

}  // namespace vinta::features
