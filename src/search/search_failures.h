// The failures of the searches' own steps: a list's companions and header, the
// advertisements, the list catalog and a list that cannot be searched.
#pragma once

#include "session/failure_row.h"

namespace vinta::search {

// The row of site among the searches' steps, nullptr when it is none of theirs.
session::FailureHandler SearchFailureHandler(session::Site site);

}  // namespace vinta::search
