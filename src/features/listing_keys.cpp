/*
 * Prints the legend as two fixed lines, their inner blanks padded so that the three columns stand
 * under each other.
 */
#include "features/listing_keys.h"

#include "session/caller_terminal.h"

namespace vinta::features {

void ShowKeysLegend(session::CallerTerminal& terminal) {
  terminal.Say(session::kPromptColour, "    $ = Fee Required   -- M = Mail Registration -- V = Voice Validation");
  terminal.Say(session::kPromptColour, "    P = PC-Pursuitable -- S = StarLinkable      -- W = Weekends & Nights");
}

}  // namespace vinta::features
