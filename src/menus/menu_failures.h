// The failures of the command menus' own steps: the help file.
#pragma once

#include "session/failure_row.h"

namespace vinta::menus {

// The row of site among the menus' steps, nullptr when it is none of theirs.
session::FailureHandler MenuFailureHandler(session::Site site);

}  // namespace vinta::menus
