// Turns the bytes a terminal sends for keys into PC key codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/keyboard.h"

namespace vinta::platform {

// Decodes xterm, Linux console, tmux/screen and VT220 key sequences into PC keys:
// kind 1 with the character, kind 2 with the scan code (F1-F10 59-68, Home 71,
// Up 72, PgUp 73, Left 75, Right 77, End 79, Down 80, PgDn 81, Ins 82, Del 83,
// Ctrl-Left 115, Ctrl-Right 116, Ctrl-End 117 ...). A sequence may arrive split
// across feeds; an ESC not followed by more within kEscapeWaitSeconds is the Esc key.
class KeyDecoder {
 public:
  static constexpr double kEscapeWaitSeconds = 0.05;
  // Adds received bytes; now is any monotonic time in seconds.
  void Feed(const std::uint8_t* bytes, std::size_t count, double now);
  // The next complete key, or kind 0.
  PcKey Next(double now);
  // Milliseconds until a pending partial sequence resolves, -1 when none is pending.
  int PendingMilliseconds(double now) const;

 private:
  std::string pending_;
  double pending_since_ = 0;
  std::deque<PcKey> ready_;
};

}  // namespace vinta::platform
