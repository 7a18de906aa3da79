// The session's own places: the return to the menus and the ways out of the door.
#pragma once

#include "session/place_row.h"

namespace vinta::session {

PlaceRows SessionPlaces();

}  // namespace vinta::session
