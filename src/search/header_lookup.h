// The column titles of the current list, from the header file VINTA.HED.
#pragma once

#include "session/door.h"

namespace vinta::search {

// The text shown when the header file has no entry for the list (or fails).
inline constexpr const char* kHeaderNotFound = "Header Information not found for this list. Please tell Sysop.";

// Sets HeaderText: a line feed and the list's title line, or the not-found text.
// A missing header file leaves for the catalog prompt.
void HeaderLookup(session::Door& door);

}  // namespace vinta::search
