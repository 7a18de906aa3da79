// Taking the caller's line back after a transfer program had it.
#pragma once

#include "session/door.h"

namespace vinta::features {

// The caller's receiver may still be talking when the sender has ended (a ZMODEM
// receiver sends its last headers then): waits until the line has been quiet for a
// moment, a few seconds at most, and discards what came, so that the receiver takes
// in none of the door's next screen and none of its bytes reads as a typed answer.
// A lost carrier or a request to end is acted on at once.
void DiscardUntilQuiet(session::Door& door);

}  // namespace vinta::features
