// The one clock of the lookups and connects toward listed boards, and how often
// their waits look at the signal flags.
#pragma once

#include <chrono>

namespace vinta::platform {

using SteadyClock = std::chrono::steady_clock;

// The wake-up pipe cannot wake a condition variable, and a door whose pipe could
// not be made has none: every wait looks at the flags at least this often.
inline constexpr auto kSignalLook = std::chrono::milliseconds(100);

// The time point a number of seconds from now.
inline SteadyClock::time_point DeadlineAfter(double seconds) {
  return SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace vinta::platform
