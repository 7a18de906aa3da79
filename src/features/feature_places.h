// The places of the features: the downloads, the connection to a listed board and
// the user listings.
#pragma once

#include "session/place_row.h"

namespace vinta::features {

session::PlaceRows FeaturePlaces();

}  // namespace vinta::features
