// A start that cannot serve the caller tells the sysop why: one line for standard
// error naming the file or device and the reason, and a failure line in VINTA.LOG.
#include "session/sysop_report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "support/door_scenario.h"
#include "support/numbered_drop_files.h"

namespace vinta::session {
namespace {

using testing::DoorScenario;
using testing::NodeConfigLine;

// Collects the three places where a sysop can learn of a failure, so that a test can compare them
// after the scenario is gone.
struct Told {
  std::vector<std::string> lines;
  // Stays empty when no log was written and also when VINTA.LOG is not a regular file.
  std::string log;
  machine::Frame screen;
};

// Runs node 1 on a board that setup prepared (with what its caller types), as a
// door or a local run; what the sysop was told.
Told Start(const std::function<void(DoorScenario&)>& setup, bool local_run = false) {
  DoorScenario scenario;
  // Comes before setup, so that a setup can still put its own file in place of this one.
  scenario.WriteFile("VINTA.MEN", "menu\r\n");
  setup(scenario);
  Told told;
  Door& door = scenario.Prepare();
  // Has to be hooked in between Prepare, which yields the door, and Run, during which the lines
  // are told.
  door.equipment.tell_sysop = [&told](const std::string& line) { told.lines.push_back(line); };
  door.session.LocalRun = local_run;
  door.session.NoSerial = local_run;
  scenario.Run();
  // A served caller leaves no log, and one test puts a directory in its place; neither can be read
  // as a file.
  if (std::filesystem::is_regular_file(scenario.Path("VINTA.LOG"))) told.log = scenario.ReadFile("VINTA.LOG");
  told.screen = scenario.Screen();
  return told;
}

TEST(StartFailure, EachWayOfNotServingTheCallerIsExplained) {
  struct Case {
    const char* name;
    std::function<void(DoorScenario&)> setup;
    // The line holds the scenario's own directory, which differs from run to run, so the pieces
    // name only what stands on either side of it.
    std::vector<std::string> told;  // pieces of the one line, in order
    std::string logged;
  };
  // The number after the slash tells the step that failed: 56000 for the configuration, 42000 for
  // a drop file not found, 43000 for one that is unreadable, 41000 for the port and 10 for the
  // carrier. The number before it is the error.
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
         // With 6 the configuration points to DOOR.SYS, with 2 to DORINFO1.DEF. The drop file
         // breaks off before it has served, so the log's name column is 32 blanks.
         s.WriteFile("VINTA1.DEF", NodeConfigLine(6));
         s.WriteFile("BOARD/DOOR.SYS", testing::DoorSysFile({}, 12));
       },
       {"node 1: drop file unreadable: C:\\BOARD\\DOOR.SYS (/", "/BOARD/DOOR.SYS): the file ends too early (error 62)"},
       std::string(32, ' ') + " Error 62 / 43000 ("},
      {"a port that will not open",
       [](DoorScenario& s) {
         // The drop file has been read by the time the port fails, so the log can name the caller:
         // JOHN SMITH is 10 characters and 22 blanks fill the column of 32.
         s.WriteRemoteBoard();
         s.line.FailOpens("cannot open /dev/ttyS0: Permission denied");
       },
       {"node 1: cannot open the caller's line COM1: cannot open /dev/ttyS0: Permission denied"},
       "JOHN SMITH" + std::string(22, ' ') + " Error 68 / 41000 ("},
      {"no carrier",
       [](DoorScenario& s) {
         s.WriteRemoteBoard();
         // The line is down before the door starts, so the port opens and it is the carrier check
         // that fails.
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
      // The search resumes where the last piece began, not behind it, so neighbouring pieces may
      // share characters, such as the slash that ends one and begins the next.
      at = told.lines[0].find(piece, at);
      ASSERT_NE(at, std::string::npos) << c.name << ": " << piece << "\n" << told.lines[0];
    }
    EXPECT_NE(told.log.find(c.logged), std::string::npos) << c.name << "\n" << told.log;
  }
}

TEST(StartFailure, ALogThatCannotBeWrittenIsNamedToo) {
  Told told = Start([](DoorScenario& s) { std::filesystem::create_directory(s.Path("VINTA.LOG")); });
  // No configuration is written either, so the first line gives that failure, the second the
  // trouble with the log, and the third the entry that could not be stored.
  ASSERT_EQ(told.lines.size(), 3u);
  // Searching backwards from position 0 can match only there, so this tests how the line begins;
  // the time after the bracket is left open.
  EXPECT_EQ(told.lines[2].rfind("node 1: not written: " + std::string(32, ' ') + " Error 53 / 56000 (", 0), 0u)
      << "the line that the log lost, whole\n" << told.lines[2];
  EXPECT_NE(told.lines[1].find("node 1: cannot write VINTA.LOG (/"), std::string::npos) << told.lines[1];
  EXPECT_NE(told.lines[1].find("/VINTA.LOG: Is a directory)"), std::string::npos) << told.lines[1];
  EXPECT_NE(told.screen.Row(3).find("/VINTA.LOG: Is a directory): access denied (error 75)"), std::string::npos)
      << "below the reason of the failure itself\n" << told.screen.Text();
}

TEST(StartFailure, AServedCallerTellsNothing) {
  Told told = Start([](DoorScenario& s) {
    s.WriteRemoteBoard();
    s.CallerTypes("Q\r");
  });
  EXPECT_TRUE(told.lines.empty());
  // A normal quit writes nothing to VINTA.LOG, so any text there means trouble.
  EXPECT_EQ(told.log, "");
}

// The door still serves its caller, but the sysop must know that a hang-up or a
// request to end may go unnoticed.
TEST(StartFailure, ADoorThatCannotWatchForSignalsSaysSoAndServes) {
  DoorScenario scenario;
  scenario.WriteRemoteBoard();
  Door& door = scenario.Prepare();
  // Plants the trouble as if setting up the signal watch had failed; it has to be in the list
  // before Run reports it.
  door.equipment.troubles.push_back({"cannot watch for hang-ups and requests to end",
                                   "cannot make the wake-up pipe: Too many open files", Site::kSignalWatch});
  std::vector<std::string> told;
  door.equipment.tell_sysop = [&told](const std::string& line) { told.push_back(line); };
  scenario.CallerTypes("Q\r");
  scenario.Run();
  EXPECT_NE(scenario.Received().find("Returning you to"), std::string::npos);
  // Comparing the whole list also proves that the trouble is told only once.
  EXPECT_EQ(told, std::vector<std::string>{"node 1: cannot watch for hang-ups and requests to end: cannot make the "
                                           "wake-up pipe: Too many open files"});
  // The name column is blank because this entry concerns the door and not a caller.
  EXPECT_NE(scenario.ReadFile("VINTA.LOG").find(std::string(32, ' ') + " Error 68 / 4 ("), std::string::npos)
      << scenario.ReadFile("VINTA.LOG");
  EXPECT_NE(scenario.Screen().Text().find("\ncannot make the wake-up pipe: Too many open files"), std::string::npos)
      << scenario.Screen().Text();
}

// The notices keep their rows; the reason takes the first row below all of them,
// in a door run as in a local run, whose sysop is told nothing else.
TEST(StartFailure, TheReasonStaysOnTheLocalScreenBelowTheNotice) {
  struct Case {
    const char* name;
    bool local_run;
    std::function<void(DoorScenario&)> setup;
    int notice_row;
    std::string notice;
    int reason_row;
    // Only the end is compared, since a long path with the scenario's directory may come before
    // it.
    std::string reason;  // the end of the reason's row, blanks aside
  };
  const Case cases[] = {
      {"a drop file that is a directory", false,
       [](DoorScenario& s) {
         s.WriteFile("VINTA1.DEF", NodeConfigLine(2));
         // A directory under the drop file's name exists but cannot be read as a file, so the
         // notice says Not found while the reason gives the real cause.
         std::filesystem::create_directories(s.Path("BOARD/DORINFO1.DEF"));
       },
       12, "C:\\BOARD\\DORINFO1.DEF Not found - Check configuration", 15, "/BOARD/DORINFO1.DEF: Is a directory)"},
      {"a port that will not open", false,
       [](DoorScenario& s) {
         s.WriteRemoteBoard();
         s.line.FailOpens("cannot open /dev/ttyS0: Permission denied");
       },
       1, "Error opening COM1", 2, "cannot open /dev/ttyS0: Permission denied"},
      {"a configuration that is a FIFO, in a local run", true,
       [](DoorScenario& s) { ASSERT_EQ(mkfifo(s.Path("VINTA1.DEF").c_str(), 0600), 0); }, 1,
       "VINTA1.DEF not found - terminating", 2, "/VINTA1.DEF: not a regular file)"},
      {"a configuration one field short, in a local run", true,
       [](DoorScenario& s) { s.WriteFile("VINTA1.DEF", NodeConfigLine(2).substr(0, 70) + "\r\n"); }, 23,
       "utility that comes in BBSVINTA. Correct as needed.", 24,
       "the file ends too early (error 62); write it again with bbsvinta /L"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Told told = Start(c.setup, c.local_run);
    std::string notice = told.screen.Row(c.notice_row);
    // The notice is compared from column 1, and whatever follows it in the row is ignored.
    EXPECT_EQ(notice.substr(0, c.notice.size()), c.notice) << told.screen.Text();
    std::string reason = told.screen.Row(c.reason_row);
    // Rows come padded with blanks. In an all-blank row find_last_not_of gives npos, which plus
    // one wraps to 0, so the whole row is erased and the size check below fails the test.
    reason.erase(reason.find_last_not_of(' ') + 1);
    // Must stop the test here: with a shorter row the subtraction in the next check would wrap
    // around and substr would throw.
    ASSERT_GE(reason.size(), c.reason.size()) << told.screen.Text();
    EXPECT_EQ(reason.substr(reason.size() - c.reason.size()), c.reason) << told.screen.Text();
    // In a local run the sysop is already at the screen, so the line for standard error must stay
    // out, and so must the log entry checked below.
    EXPECT_EQ(told.lines.empty(), c.local_run);
    if (!c.local_run) {
      EXPECT_NE(told.lines[0].find(c.reason), std::string::npos) << told.lines[0];
    }
    EXPECT_EQ(told.log.empty(), c.local_run) << told.log;
  }
}

}  // namespace
}  // namespace vinta::session
