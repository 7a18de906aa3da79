// A place as its owner lists it: its name, what the list of nodes shows while the
// caller is there, and the way in. Each layer lists its own places; the session
// loop enters them from those lists.
#pragma once

#include <span>

#include "session/door.h"
#include "session/jump.h"
#include "session/place_entry.h"

namespace vinta::session {

struct PlaceRow {
  Place place;
  const char* where;  // nullptr: the menu that the return leads to
  void (*enter)(Door& door, PlaceEntry entry);
};

using PlaceRows = std::span<const PlaceRow>;

}  // namespace vinta::session
