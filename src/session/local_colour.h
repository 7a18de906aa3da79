// The local screen's own colour, which the door's lines for the sysop go back to.
#pragma once

#include "machine/console.h"

namespace vinta::session {

// Grey on black.
inline void PlainLocalColour(machine::Console& console) { console.SetColour(7, 0); }

}  // namespace vinta::session
