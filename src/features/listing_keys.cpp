/*
 * Prints the fixed legend that the list prompt, the listing menu and the review's pause show on K.
 */
#include "features/listing_keys.h"

#include "session/caller_io.h"

namespace vinta::features {

void ShowKeysLegend(session::Door& door) {
  session::Say(door, 7, true, "    $ = Fee Required   -- M = Mail Registration -- V = Voice Validation");
  session::Say(door, 7, true, "    P = PC-Pursuitable -- S = StarLinkable      -- W = Weekends & Nights");
}

}  // namespace vinta::features
