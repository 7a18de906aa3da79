// The state of the exchange with the caller: the pending line, the colours of the
// next line and the paging of long output.
#pragma once

#include <cstdint>
#include <string>

#include "session/caller_keys.h"

namespace vinta::session {

struct CallerIoState {
  std::string OutText;          // the pending output line
  std::string InText;           // the line last read, at most 161 characters
  bool NoNewline = false;       // the next PutLine sends no line end
  bool KeepCase = false;        // the next GetLine keeps the case typed
  std::int16_t Foreground = 7;  // ANSI colour 0-7 of the next line
  std::int16_t Background = 0;  // ANSI background colour 0-7 of the next line
  bool Bright = false;          // bold attribute of the next line
  std::int16_t LineCount = 0;   // lines sent since the last page break
  bool PagingOn = false;        // MorePrompt is offered when the page is full
  bool ListingMode = false;     // 23-line pages whose More prompt is erased after the answer
  std::string MoreAnswer;       // the answer to the last More prompt
  bool MoreAnswered = false;    // a More prompt was answered with anything but NS
  float IdleDeadline = 0;       // the whole second after which GetLine gives up
  bool ProgressShown = false;   // a search's progress line may be on the screen
  bool InChat = false;          // the sysop's chat runs: its time is not charged
  bool LastWords = false;       // the session is ending for a limit: its last lines are going out
  CallerKeys Keys;              // what the caller's terminal sends, decoded into keys
  bool KeyboardQuiet = false;   // the last wait saw no key come: the next look may pass the keyboard by
  std::int16_t PageLength() const { return ListingMode ? 23 : 21; }
};

// Local console colour numbers for ANSI colour numbers (plus 8 when bright).
inline constexpr std::int16_t ColourMap[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

}  // namespace vinta::session
