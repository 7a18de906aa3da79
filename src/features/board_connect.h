// The search menu's (O)pen a connection on a list of internet boards: the caller
// picks a board of the list by part of its name, and the door connects him to it
// and brings him back when the connection ends.
#pragma once

#include "features/board_matches.h"
#include "platform/connect_setting.h"
#include "session/door.h"
#include "session/place_entry.h"

namespace vinta::features {

// Whether the sysop lets callers go on from the list to its boards.
bool ConnectsToBoards(const session::CurrentList& list, platform::ConnectReach reach);

// The name prompt, the numbered matches, the choice, the connection and the return.
[[noreturn]] void BoardConnect(session::Door& door, session::PlaceEntry entry);

// The connection to the board chosen, at its whole telnet address, and the return.
[[noreturn]] void ConnectToBoard(session::Door& door, const ChosenBoard& board);

}  // namespace vinta::features
