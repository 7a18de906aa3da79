// The notice for a list that exists but cannot be read.
#pragma once

#include "session/door.h"

namespace vinta::search {

// In bright red: the caller's name, "Error reading", the list's full name and the
// sysop to tell.
void SayListReadError(session::Door& door);

// The notice, then the catalog prompt offering " (L)ist,".
[[noreturn]] void ListReadError(session::Door& door);

}  // namespace vinta::search
