// The demo board's busy screens: a second caller for the node that a door runs is
// shown the demo's own, in colour or plain as his drop file asks.
#include <gtest/gtest.h>

#include <string>

#include "support/demo_board.h"
#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/pseudo_terminal.h"

namespace vinta {
namespace {

TEST(DemoBoard, ACallerWhoFindsEveryNodeInUseIsShownTheDemosBusyScreen) {
  struct Case {
    const char* graphics;
    std::string shown;
  };
  const Case cases[] = {
      {"2", "\x1b[1;33m  Every node of the BBSVINTA demo board is in use just now."},
      {"1", "\r\n  Every node of the BBSVINTA demo board is in use just now.\r\n  Please call again in a few minutes!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.graphics);
    testing::DemoBoard board(VINTA_SOURCE_DIR);
    board.SetCaller(1, "John", "Smith");
    board.dir().Write("BOARD/DORINFO1.DEF",
                      testing::DorinfoFile("John", "Smith", "COM1", "19200 BAUD,N,8,1", c.graphics, 60));
    testing::PseudoTerminal first;
    testing::DoorProcess running(VINTA_BINARY, {"--node", "1"}, board.path(), board.Environment(first.device()));
    ASSERT_TRUE(first.WaitFor("every number a 555.", 10)) << first.received();
    testing::PseudoTerminal second;
    testing::DoorProcess busy(VINTA_BINARY, {"--node", "1"}, board.path(), board.Environment(second.device()));
    EXPECT_TRUE(second.WaitFor(c.shown, 10)) << second.received();
    EXPECT_EQ(busy.WaitExit(10), 0);
    first.HangUp();
    EXPECT_EQ(running.WaitExit(10), 0);
  }
}

}  // namespace
}  // namespace vinta
