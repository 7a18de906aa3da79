// The search of the current list for the boards of one two-letter state code
// (with TextMode on, those that also hold SearchText).
#pragma once

#include <string_view>

#include "session/door.h"

namespace vinta::search {

// Asks for the code and shows its records from the whole list; ends at the search
// menu.
[[noreturn]] void StateSearch(session::Door& door);

// Two capital letters A-Z.
bool IsStateCode(std::string_view answer);

}  // namespace vinta::search
