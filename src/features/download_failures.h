// The failures of a download's own steps: the download catalog's entry, the
// protocols of VINTA.PRO and the transfer program.
#pragma once

#include "session/failure_row.h"

namespace vinta::features {

// The row of site among a download's steps, nullptr when it is none of theirs.
session::FailureHandler DownloadFailureHandler(session::Site site);

}  // namespace vinta::features
