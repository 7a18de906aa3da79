#include "features/listing_keys.h"

#include "session/caller_io.h"

namespace vinta::features {

void ShowKeysLegend(session::Door& door) {
  door.terminal.Say(session::kPromptColour, "    $ = Fee Required   -- M = Mail Registration -- V = Voice Validation");
  door.terminal.Say(session::kPromptColour, "    P = PC-Pursuitable -- S = StarLinkable      -- W = Weekends & Nights");
}

}  // namespace vinta::features
