// The owners of the steps that fail in their own way: each layer keeps the rows
// of its steps beside them, and this is the one list of those owners.
#pragma once

#include "session/failure_row.h"

namespace vinta::control {

// The row of the step at site, from the owner of that step; nullptr when the step
// fails in no way of its own.
session::FailureHandler OwnersFailureHandler(session::Site site);

}  // namespace vinta::control
