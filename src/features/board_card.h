// The search menu's (I)nfo on a board on a list of internet boards: the caller
// picks a board by part of its name, as for a connection, and reads its card;
// from there he may connect to it.
#pragma once

#include "session/door.h"
#include "session/place_entry.h"

namespace vinta::features {

// The name prompt, the numbered matches, the choice, the card and its question.
[[noreturn]] void BoardInfo(session::Door& door, session::PlaceEntry entry);

}  // namespace vinta::features
