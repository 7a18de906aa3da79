// The caller at a listed board: the door relays both ways, as the board's telnet
// client, under the session's own limits.
#pragma once

#include "session/door.h"

namespace vinta::features {

// How a connection ended that leaves the caller in the door.
enum class RelayEnd {
  kBoardClosed,  // the board closed the connection (or it failed)
  kEscaped,      // the caller pressed the escape
};

// The escape the caller presses to come back: Ctrl-X three times in a row. A
// telnet program takes no Ctrl-X for itself, and ZMODEM sends none three in a row
// unless it is cancelling. The escape's keys are not sent to the board; a Ctrl-X
// is sent once the next key is no Ctrl-X.
inline constexpr char kEscapeKey = '\x18';
inline constexpr int kEscapePresses = 3;

// Relays between the caller and the connected board's socket until the board
// closes or the caller escapes. The session's limits hold as at a prompt: the time
// limit (with a warning a minute before), the idle deadline (which the caller's
// keys restart), a hang-up, and the sysop's F8 end the session by their places;
// F10 chats. The board's bytes go to the caller and to the local screen only as
// fast as the caller's line takes them. The caller's keys wait in his line while
// the board is slow to take them; a board that takes none gets no more, and his
// keys are then read and dropped, so that whatever the board does the escape and
// the hang-up are seen, and neither side can make the door hold more than a bound.
RelayEnd RelayToBoard(session::Door& door, int socket);

}  // namespace vinta::features
