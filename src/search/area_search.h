// The search of the current list for the boards of one telephone area code
// (with TextMode on, those that also hold SearchText).
#pragma once

#include <string_view>

#include "session/door.h"

namespace vinta::search {

// Asks for the code and shows its group of records; ends at the search menu.
[[noreturn]] void AreaSearch(session::Door& door);

// Three digits that make a code a list can hold (201 to 919).
bool IsValidAreaCode(std::string_view answer);

}  // namespace vinta::search
