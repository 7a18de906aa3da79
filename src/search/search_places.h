// The places of the searches: the search menu, the list catalog and the
// advertisements.
#pragma once

#include "session/place_row.h"

namespace vinta::search {

session::PlaceRows SearchPlaces();

}  // namespace vinta::search
