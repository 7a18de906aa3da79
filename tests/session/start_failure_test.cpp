// A start that cannot serve the caller tells the sysop why: one line for standard
// error naming the file or device and the reason, and a failure line in VINTA.LOG.
#include "session/sysop_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/door_scenario.h"
#include "support/numbered_drop_files.h"

namespace vinta::session {
namespace {

using testing::DoorScenario;
using testing::NodeConfigLine;

struct Told {
  std::vector<std::string> lines;
  std::string log;
};

// Runs node 1 on a board that setup prepared; what the sysop was told.
Told Start(const std::function<void(DoorScenario&)>& setup) {
  DoorScenario scenario;
  scenario.WriteFile("VINTA.MEN", "menu\r\n");
  setup(scenario);
  Told told;
  scenario.Prepare().machine.tell_sysop = [&told](const std::string& line) { told.lines.push_back(line); };
  scenario.CallerTypes("Q\r");
  scenario.Run();
  if (std::filesystem::is_regular_file(scenario.Path("VINTA.LOG"))) told.log = scenario.ReadFile("VINTA.LOG");
  return told;
}

TEST(StartFailure, EachWayOfNotServingTheCallerIsExplained) {
  struct Case {
    const char* name;
    std::function<void(DoorScenario&)> setup;
    std::vector<std::string> told;  // pieces of the one line, in order
    std::string logged;
  };
  const Case cases[] = {
      {"no configuration", [](DoorScenario&) {},
       {"node 1: configuration not found: VINTA1.DEF (/", "/VINTA1.DEF: No such file or directory)"},
       " Error 53 / 56000 ("},
      {"a configuration one field short",
       [](DoorScenario& s) { s.WriteFile("VINTA1.DEF", NodeConfigLine(2).substr(0, 70) + "\r\n"); },
       {"node 1: configuration unreadable: VINTA1.DEF (/", "/VINTA1.DEF): the file ends too early (error 62)",
        "bbsvinta /L"},
       " Error 62 / 56000 ("},
      {"no drop file", [](DoorScenario& s) { s.WriteFile("VINTA1.DEF", NodeConfigLine(6)); },
       {"node 1: drop file not found: C:\\BOARD\\DOOR.SYS (/", "/DOOR.SYS: No such file or directory)"},
       " Error 53 / 42000 ("},
      {"a DOOR.SYS too short",
       [](DoorScenario& s) {
         s.WriteFile("VINTA1.DEF", NodeConfigLine(6));
         s.WriteFile("BOARD/DOOR.SYS", testing::DoorSysFile({}, 12));
       },
       {"node 1: drop file unreadable: C:\\BOARD\\DOOR.SYS (/", "/BOARD/DOOR.SYS): the file ends too early (error 62)"},
       std::string(32, ' ') + " Error 62 / 43000 ("},
      {"a port that will not open",
       [](DoorScenario& s) {
         s.WriteRemoteBoard();
         s.line.FailOpens("cannot open /dev/ttyS0: Permission denied");
       },
       {"node 1: cannot open the caller's line COM1: cannot open /dev/ttyS0: Permission denied"},
       "JOHN SMITH" + std::string(22, ' ') + " Error 68 / 41000 ("},
      {"no carrier",
       [](DoorScenario& s) {
         s.WriteRemoteBoard();
         s.line.HangUp();
       },
       {"node 1: no carrier on COM1"},
       "JOHN SMITH" + std::string(22, ' ') + " Error 25 / 10 ("},
  };
  for (const Case& c : cases) {
    Told told = Start(c.setup);
    ASSERT_EQ(told.lines.size(), 1u) << c.name;
    std::size_t at = 0;
    for (const std::string& piece : c.told) {
      at = told.lines[0].find(piece, at);
      ASSERT_NE(at, std::string::npos) << c.name << ": " << piece << "\n" << told.lines[0];
    }
    EXPECT_NE(told.log.find(c.logged), std::string::npos) << c.name << "\n" << told.log;
  }
}

TEST(StartFailure, ALogThatCannotBeWrittenIsNamedToo) {
  Told told = Start([](DoorScenario& s) { std::filesystem::create_directory(s.Path("VINTA.LOG")); });
  ASSERT_EQ(told.lines.size(), 2u);
  EXPECT_NE(told.lines[1].find("node 1: cannot write VINTA.LOG (/"), std::string::npos) << told.lines[1];
  EXPECT_NE(told.lines[1].find("/VINTA.LOG: Is a directory)"), std::string::npos) << told.lines[1];
}

TEST(StartFailure, AServedCallerAndALocalRunTellNothing) {
  EXPECT_TRUE(Start([](DoorScenario& s) { s.WriteRemoteBoard(); }).lines.empty());
  DoorScenario scenario;
  Door& door = scenario.Prepare();
  door.session.LocalRun = true;
  door.session.NoSerial = true;
  bool told = false;
  door.machine.tell_sysop = [&told](const std::string&) { told = true; };
  scenario.Run();
  EXPECT_FALSE(told);
  EXPECT_FALSE(std::filesystem::exists(scenario.Path("VINTA.LOG")));
}

}  // namespace
}  // namespace vinta::session
