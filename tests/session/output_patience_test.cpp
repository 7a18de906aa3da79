#include "session/output_patience.h"

#include <gtest/gtest.h>

#include "session/door.h"
#include "session/session_clock.h"
#include "support/door_scenario.h"

namespace vinta::session {
namespace {

// The bound a transfer's relay gets must cut a stall where MayWait, asked as the
// stall goes on, would cut it.
TEST(DoorPatience, TheLongestStallIsWhereMayWaitWouldStop) {
  struct Case {
    const char* what;
    float seconds_left;
    bool last_words;
    double longest;
  };
  const Case cases[] = {
      {"time to spare: the idle minutes", 3600, false, 120},
      {"the time runs out first", 50, false, 50},
      {"it runs out within the grace", 4, false, DoorPatience::kGraceSeconds},
      {"it has run out", -30, false, DoorPatience::kGraceSeconds},
      {"the last words", 3600, true, DoorPatience::kGraceSeconds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::DoorScenario scenario;
    scenario.WriteRemoteBoard();
    Door& door = scenario.Prepare();
    door.config.IdleMinutes = 2;
    door.io.LastWords = c.last_words;
    SetTimeLeft(door.session.budget, WholeSecondsNow(ClockOf(door)), c.seconds_left);
    const double longest = door.equipment.port.LongestStall();
    EXPECT_EQ(longest, c.longest);
    EXPECT_TRUE(door.patience.MayWait(longest - 1));
    // Asked later, as the stall goes on, the same rule lets it go no further.
    scenario.clock.Advance(longest + 1);
    EXPECT_FALSE(door.patience.MayWait(longest + 1));
  }
}

}  // namespace
}  // namespace vinta::session
