// The sysop's keys while the door waits for the caller: F8 ends the door, F10 chats.
#pragma once

#include "session/door.h"

namespace vinta::session {

// F8: back to the board without the epilogue (not in a local session).
[[noreturn]] void SysopEnd(Door& door);
// F10: two-way chat until the sysop presses ESC; the time it takes is not charged.
void SysopChat(Door& door);

}  // namespace vinta::session
