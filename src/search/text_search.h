// The search of the current list for a piece of text: within one area code, one
// state, or the entire list.
#pragma once

#include "session/door.h"

namespace vinta::search {

// Asks for the text and its scope; ends at the search menu.
[[noreturn]] void TextSearch(session::Door& door);

}  // namespace vinta::search
