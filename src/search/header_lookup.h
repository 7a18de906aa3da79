// The column titles of the current list, from the header file VINTA.HED.
#pragma once

#include "session/door.h"

namespace vinta::search {

// The text shown when the header file has no entry for the list (or fails).
inline constexpr const char* kHeaderNotFound = "Header Information not found for this list. Please tell Sysop.";

// Sets HeaderText: a line feed and the list's title line, or the not-found text.
// A missing header file leaves for the catalog prompt.
void HeaderLookup(session::Door& door);
// HeaderText becomes a line feed and the not-found text, and the header file is
// closed: a header file that cannot be read counts as one without the list's entry.
void UseHeaderNotFound(session::Door& door);

}  // namespace vinta::search
