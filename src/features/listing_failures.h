// The failures of a user listing's own steps: the catalog of user databases, the
// review of one, and the save of a new listing.
#pragma once

#include "session/failure_row.h"

namespace vinta::features {

// The row of site among a listing's steps, nullptr when it is none of theirs.
session::FailureHandler ListingFailureHandler(session::Site site);

}  // namespace vinta::features
