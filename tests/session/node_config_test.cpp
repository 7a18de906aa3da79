/*
 * Checks that a node's configuration survives being written and read back, and that a file which
 * cannot be used stops the door with a message on the local screen. The argument of Prepare
 * chooses the node and with it the file, so "7" leads to VINTA7.DEF. Ends turns the SessionEnd
 * thrown by ReadNodeConfig into a result, which leaves the screen and the bell to be checked
 * afterwards.
 */
#include "session/node_config.h"

#include <gtest/gtest.h>

#include "session/door.h"
#include "session/jump.h"
#include "support/door_scenario.h"

namespace vinta::session {
namespace {

using testing::DoorScenario;

// Seventeen fields in fixed order. The backslash before a closing quote is plain text, not an
// escape.
const std::string kDefaultLine =
    "0,3,1,1,\"SYSOP\",\"The BBS\",\"COM1\",0,\"C:\\BOARD\\\",1,\"C:\\LIST\\\",1,\"C:\\ADV\\\",1,\"C:\\LIST\\\",1,"
    "\"C:\\DOWNLIST\\\"";

bool Ends(DoorScenario& scenario, Door& door) {
  try {
    ReadNodeConfig(door);
    return false;
  } catch (const SessionEnd&) {
    (void)scenario;
    return true;
  }
}

TEST(NodeConfig, DefaultsWriteAndReadBackByteForByte) {
  DoorScenario scenario;
  Door& door = scenario.Prepare();
  NodeConfigDefaults(door.config);
  WriteNodeConfig(door.equipment.files, door.config, "VINTA1.DEF");
  EXPECT_EQ(scenario.ReadFile("VINTA1.DEF"), kDefaultLine + "\r\n");
  // Without this change the comparison would hold even if reading did nothing.
  door.config.BoardName = "changed";
  ASSERT_FALSE(Ends(scenario, door));
  EXPECT_EQ(door.config, NodeConfig{});
}

TEST(NodeConfig, TextsWithCommasSurviveAndQuotesCannotBreakTheFile) {
  DoorScenario scenario;
  Door& door = scenario.Prepare();
  door.config.BoardName = "Joe's \"Best\", BBS";
  door.config.IdleMinutes = -7;
  WriteNodeConfig(door.equipment.files, door.config, "VINTA1.DEF");
  door.config = NodeConfig{};
  ASSERT_FALSE(Ends(scenario, door));
  // Quotes delimit the texts in the file, so those inside a text are written as apostrophes;
  // commas between the delimiters need no change.
  EXPECT_EQ(door.config.BoardName, "Joe's 'Best', BBS");
  EXPECT_EQ(door.config.IdleMinutes, -7);
}

TEST(NodeConfig, MissingFileIsReportedAndEndsTheProgram) {
  DoorScenario scenario;
  Door& door = scenario.Prepare("7");
  EXPECT_TRUE(Ends(scenario, door));
  EXPECT_NE(scenario.Screen().Text().find("VINTA7.DEF not found - terminating"), std::string::npos);
  EXPECT_EQ(scenario.video.At(0, 1, 2).attribute, 0x84);  // blinking red
  EXPECT_EQ(scenario.bells(), 1);
}

TEST(NodeConfig, UnreadableFilesShowTheFourLineMessage) {
  // Dropping everything from the last comma leaves 16 of the 17 fields. The second case puts
  // 99999, too large for 16 bits, in place of the first field.
  const std::string cut_after_16 = kDefaultLine.substr(0, kDefaultLine.rfind(','));
  const std::string cases[] = {
      cut_after_16 + "\r\n",
      "99999," + kDefaultLine.substr(2) + "\r\n",
      "0,3,1,1,\"SYSOP,\"The BBS\",\"COM1\",0\r\n",
      "x,3,1,1,\"SYSOP\"\r\n",
      "",
  };
  for (const std::string& contents : cases) {
    DoorScenario scenario;
    scenario.WriteFile("VINTA1.DEF", contents);
    Door& door = scenario.Prepare();
    EXPECT_TRUE(Ends(scenario, door)) << contents;
    machine::Frame screen = scenario.Screen();
    EXPECT_EQ(screen.Row(20).substr(0, 41), "An error has occured while reading VINTA1") << contents;
    EXPECT_EQ(screen.Row(23).substr(0, 50), "utility that comes in BBSVINTA. Correct as needed.");
    EXPECT_EQ(scenario.bells(), 1) << contents;
  }
}

TEST(NodeConfig, MissingConfigurationStopsBeforeAnyPortIsOpened) {
  DoorScenario scenario;
  scenario.Prepare("7");
  scenario.Run();
  EXPECT_TRUE(scenario.line.OpenedPorts().empty());
  EXPECT_NE(scenario.Screen().Text().find("VINTA7.DEF not found"), std::string::npos);
}

}  // namespace
}  // namespace vinta::session
