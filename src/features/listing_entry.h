// Adding one listing: the questionnaire, the summary and the caller's save or
// discard.
#pragma once

#include "session/door.h"

namespace vinta::features {

// The questionnaire (after its introduction when asked), the summary, and the save
// unless the caller discards the entry; then the database menu.
[[noreturn]] void EnterListing(session::Door& door, bool with_introduction);

}  // namespace vinta::features
