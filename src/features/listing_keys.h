// The legend of the letters in a listing's keys field.
#pragma once

#include "session/caller_terminal.h"

namespace vinta::features {

// Two lines in bright white: $, M, V, then P, S, W.
void ShowKeysLegend(session::CallerTerminal& terminal);

}  // namespace vinta::features
