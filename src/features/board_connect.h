// The search menu's (O)pen a connection on a list of internet boards: the caller
// picks a board of the list by part of its name, and the door connects him to it
// and brings him back when the connection ends.
#pragma once

#include "session/door.h"
#include "session/place_entry.h"

namespace vinta::features {

// The name prompt, the numbered matches, the choice, the connection and the return.
[[noreturn]] void BoardConnect(session::Door& door, session::PlaceEntry entry);

}  // namespace vinta::features
