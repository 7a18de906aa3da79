// The places of the main menu and its command prompt.
#pragma once

#include "session/place_row.h"

namespace vinta::menus {

session::PlaceRows MenuPlaces();

}  // namespace vinta::menus
