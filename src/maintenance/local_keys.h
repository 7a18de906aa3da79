// The sysop's keys on the maintenance screens: waiting for one, and the bell.
#pragma once

#include "machine/keyboard.h"
#include "session/equipment.h"

namespace vinta::maintenance {

// The next key of the local keyboard. While none is there the local screen is shown
// and the process sleeps until the keyboard may have one, so a waiting screen uses
// no processor time. A hang-up or a request to end (SIGHUP, SIGTERM) ends the
// program: session::SessionEnd.
machine::PcKey WaitForKey(session::Equipment& equipment);

// Sounds the bell of the sysop's terminal; nothing where there is none.
void RingBell(session::Equipment& equipment);

}  // namespace vinta::maintenance
