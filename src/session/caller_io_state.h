// The state of the exchange with the caller: the colours of the next line, the
// idle deadline, what the caller's keys are, and whether a chat or the last words are under way.
#pragma once

#include <cstdint>

#include "session/caller_keys.h"

namespace vinta::session {

struct CallerIoState {
  std::int16_t Foreground = 7;  // ANSI colour 0-7 of the next line
  std::int16_t Background = 0;  // ANSI background colour 0-7 of the next line
  bool Bright = false;          // bold attribute of the next line
  float IdleDeadline = 0;       // the whole second after which reading a line gives up
  bool ProgressShown = false;   // a search's progress line may be on the screen
  bool InChat = false;          // the sysop's chat runs: its time is not charged
  bool LastWords = false;       // the session is ending for a limit: its last lines are going out
  CallerKeys Keys;              // what the caller's terminal sends, decoded into keys
  bool KeyboardQuiet = false;   // the last wait saw no key come: the next look may pass the keyboard by
};

// Local console colour numbers for ANSI colour numbers (plus 8 when bright).
inline constexpr std::int16_t ColourMap[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

}  // namespace vinta::session
