/*
 * Runs a remote session from the first byte sent to the release of the line, and checks which drop
 * file values switch colour on. Each test writes the board, queues a quit and looks at the results
 * after Run().
 */
#include <gtest/gtest.h>

#include "support/door_scenario.h"

namespace vinta::session {
namespace {

using testing::DoorScenario;
using testing::DorinfoFile;
using testing::NodeConfigLine;

TEST(StartUp, RemoteCallerInColourReachesThePromptAndQuits) {
  DoorScenario scenario;
  scenario.WriteRemoteBoard();
  scenario.CallerTypes("q\r");
  scenario.Run();
  // The NUL is built apart because a plain literal would end at it.
  const std::string expected_start =
      std::string(1, '\0') + "\f\x1b[36;40;1mBBSVINTA (c) 2026 The BBSVINTA Team. All rights reserved.\r\n" +
      "\f\x1b[37;40mThe menu\r\n" + "\x1b[36;40;1m(John, 46 min left) Enter BBSVINTA Command? \x1b[0m";
  std::string received = scenario.Received();
  EXPECT_EQ(received.substr(0, expected_start.size()), expected_start);
  EXPECT_NE(received.find("Returning you to Test Board....\n\r\n"), std::string::npos);
  EXPECT_EQ(received.substr(received.size() - 4), "\x1b[0m");
  EXPECT_TRUE(scenario.line.Released());
}

TEST(StartUp, ColourFollowsTheDropFileByBoardType) {
  struct Case {
    int board_type;
    std::string graphics;
    bool colour;
  };
  // Board type 2 needs graphics "2" for colour, type 3 needs "1"; other values, even a letter,
  // give a session without colour.
  const Case cases[] = {{2, "2", true}, {2, "1", false}, {3, "1", true}, {3, "0", false}, {3, "X", false}};
  for (const Case& c : cases) {
    DoorScenario scenario;
    scenario.WriteRemoteBoard(0, 45, c.graphics);
    scenario.WriteFile("VINTA1.DEF", NodeConfigLine(c.board_type));
    scenario.CallerTypes("Q\r");
    scenario.Run();
    EXPECT_EQ(scenario.door().session.ColourMode, c.colour) << c.board_type << " " << c.graphics;
  }
}

}  // namespace
}  // namespace vinta::session
