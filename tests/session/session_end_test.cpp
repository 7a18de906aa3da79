// A caller who is gone or who holds the door up still ends the session.
#include <gtest/gtest.h>

#include "support/door_scenario.h"

namespace vinta::session {
namespace {

using testing::DoorScenario;
using testing::NodeConfigLine;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SessionEnd, ALocalRunEndsWhenTheSysopsTerminalGoesAway) {
  DoorScenario scenario;
  scenario.PrepareLocalRun();
  double start = scenario.clock.SecondsSinceMidnight();
  scenario.TimePasses(30);
  scenario.Then([&] { scenario.keyboard.Unplug(); });
  scenario.Run();
  EXPECT_FALSE(scenario.local_run_over()) << "the program ends, no menu follows";
  EXPECT_LT(scenario.clock.SecondsSinceMidnight() - start, 31) << "not after the 90 minutes";
  EXPECT_TRUE(Has(scenario.ReadFile("VINTA.LOG"), "Sysop (Local)" + std::string(19, ' ') + " Dropped Carrier "));
}

// The sysop's terminal can be found gone while the screen is drawn, just before the
// door waits: the wait must not begin.
TEST(SessionEnd, ALocalRunEndsWhenTheTerminalIsFoundGoneWhileDrawn) {
  DoorScenario scenario;
  Door& door = scenario.PrepareLocalRun();
  door.equipment.show_local = [&scenario] { scenario.keyboard.Unplug(); };
  double start = scenario.clock.SecondsSinceMidnight();
  scenario.Run();
  EXPECT_LT(scenario.clock.SecondsSinceMidnight() - start, 1) << "no wait after the terminal went";
  EXPECT_TRUE(Has(scenario.ReadFile("VINTA.LOG"), "Sysop (Local)" + std::string(19, ' ') + " Dropped Carrier "));
}

// The caller stops taking the door's output right after typing a command. However
// he stops, the session ends by its limits; its last words reach him only if he
// reads again in time, and a caller who never does is logged as gone.
TEST(SessionEnd, ACallerWhoStopsReadingCannotHoldTheNode) {
  constexpr double kForEver = 1e9;
  struct Case {
    const char* what;
    int minutes;           // the configured minutes, 0: the board's 45
    bool by_xoff;          // he stops with XOFF (XON/XOFF handshaking) instead
    double reads_again;    // seconds after the command, kForEver for never
    double ends_after;     // when the session is over, after the command
    const char* last_words;
  };
  const Case cases[] = {
      {"idle, never reads again", 0, false, kForEver, 190, nullptr},
      {"idle, XOFF and never XON", 0, true, kForEver, 190, nullptr},
      {"idle, reads again in the grace", 0, false, 185, 185, "\nNo input in 3 minutes.\n"},
      {"time limit, never reads again", 1, false, kForEver, 70, nullptr},
      {"time limit, reads again in the grace", 1, false, 65, 65, "\nTIME LIMIT EXCEEDED.\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DoorScenario scenario;
    scenario.WriteRemoteBoard(c.minutes);
    if (c.by_xoff) {
      std::string config = NodeConfigLine(2, c.minutes);
      scenario.WriteFile("VINTA1.DEF", config.replace(config.find("\"COM1\",0"), 8, "\"COM1\",1"));
    }
    double command_at = 0;
    scenario.Then([&] {
      command_at = scenario.clock.SecondsSinceMidnight();
      if (!c.by_xoff) scenario.line.StopReading(scenario.clock, command_at + c.reads_again);
    });
    scenario.CallerTypes(c.by_xoff ? "\x13X\r" : "X\r");
    scenario.Run();
    EXPECT_NEAR(scenario.clock.SecondsSinceMidnight() - command_at, c.ends_after, 1.5);
    std::string log = scenario.ReadFile("VINTA.LOG");
    if (c.last_words == nullptr) {
      EXPECT_TRUE(Has(log, "John Smith" + std::string(22, ' ') + " Dropped Carrier ")) << log;
      EXPECT_FALSE(Has(scenario.Received(), "Returning you to"));
    } else {
      EXPECT_EQ(log, "");
      EXPECT_TRUE(Has(scenario.Received(), c.last_words));
      EXPECT_TRUE(Has(scenario.Received(), "Returning you to Test Board....\n\r\n"));
    }
  }
}

}  // namespace
}  // namespace vinta::session
