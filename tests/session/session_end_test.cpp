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
  scenario.WriteFile("VINTA1.DEF", NodeConfigLine(2));
  scenario.WriteFile("VINTA.MEN", "The menu\r\n");
  Door& door = scenario.Prepare();
  door.session.LocalRun = true;
  door.session.NoSerial = true;
  double start = scenario.clock.SecondsSinceMidnight();
  scenario.TimePasses(30);
  scenario.Then([&] { scenario.keyboard.Unplug(); });
  scenario.Run();
  EXPECT_FALSE(scenario.local_run_over()) << "the program ends, no menu follows";
  EXPECT_LT(scenario.clock.SecondsSinceMidnight() - start, 31) << "not after the 90 minutes";
  EXPECT_TRUE(Has(scenario.ReadFile("VINTA.LOG"), "Sysop (Local)" + std::string(19, ' ') + " Dropped Carrier "));
}

}  // namespace
}  // namespace vinta::session
