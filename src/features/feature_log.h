// The log lines of the features that go on whether or not the log takes them.
#pragma once

#include <string>

#include "session/door.h"
#include "session/failure_row.h"
#include "session/site.h"

namespace vinta::features {

// Appends the event to VINTA.LOG, waiting longer than other writes for a log that
// another node holds; a failure is handed to its row, which lets the feature go on.
void LogAndGoOn(session::Door& door, const std::string& event, session::Site site);

// The row of site among the features' log lines (a download's, a connection's),
// nullptr when it is none of theirs.
session::FailureHandler FeatureLogFailureHandler(session::Site site);

}  // namespace vinta::features
