// A prelude that cannot be read leaves the start's screen standing: the menu is
// shown on it without clearing, and the screen stays uncleared for the menu until
// one menu display has been completed, however many steps come between.
#include <gtest/gtest.h>

#include <string>

#include "support/door_scenario.h"

namespace vinta::control {
namespace {

using testing::DoorScenario;

TEST(PreludeFailure, TheMenuKeepsTheScreenUntilItHasBeenShown) {
  const struct {
    const char* name;
    bool prelude_refused;
    bool cleared;
  } cases[] = {{"prelude refused", true, false}, {"no prelude", false, true}};
  for (const auto& c : cases) {
    DoorScenario scenario;
    scenario.WriteRemoteBoard();
    if (c.prelude_refused) {
      scenario.WriteFile("VINTA.PRE", "The prelude\r\n");
      scenario.files().RefuseOpensAfter("VINTA.PRE", 1);  // its existence is seen, then it is gone
    }
    // The first menu display fails on the disk: the command prompt follows.
    scenario.files().FailReadsAfter("VINTA.MEN", 0);
    scenario.CallerTypes("X\r");  // expert mode on
    scenario.Then([&scenario] {
      scenario.files().Mend();
      scenario.line.TakeSent();
    });
    scenario.CallerTypes("X\r");  // and off: the menu screen
    std::string menu;
    scenario.Then([&] { menu = scenario.line.TakeSent(); });
    scenario.CallerTypes("Q\r");
    scenario.Run();
    EXPECT_NE(menu.find("The menu\r\n"), std::string::npos) << c.name << ": " << menu;
    EXPECT_EQ(menu.find('\f') != std::string::npos, c.cleared) << c.name << ": " << menu;
  }
}

}  // namespace
}  // namespace vinta::control
