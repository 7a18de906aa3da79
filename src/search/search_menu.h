// The search menu of the current list.
#pragma once

#include "session/door.h"
#include "session/place_entry.h"

namespace vinta::search {

// Looks up the list's column titles, opens the list afresh and offers its
// searches and companion files.
[[noreturn]] void SearchMenu(session::Door& door, session::PlaceEntry entry);
// The same for a list just chosen, after an empty line.
[[noreturn]] void ChosenListMenu(session::Door& door, session::PlaceEntry entry);

}  // namespace vinta::search
