/*
 * Checks the lines that end up in VINTA.LOG, from one session and from many processes at once.
 * Some tests play a session that ends in a lost carrier, one calls LogEvent and LogFailure
 * directly on a prepared door, and LogLines reads the result back. They rest on fixed columns: 32
 * characters of name, 24 of event, then date and time, 77 in all, while failure lines vary in
 * length after the name. The last test leaves the door out and has forked children share one log
 * through AppendLocked.
 */
#include "session/event_log.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "platform/clock.h"
#include "session/jump.h"
#include "session/text_file.h"
#include "support/temp_dir.h"
#include "support/door_scenario.h"

namespace vinta::session {
namespace {

using testing::DoorScenario;

// Splits at the line feed and takes off the carriage return, so a line that ends in a bare line
// feed fails the calling test.
std::vector<std::string> LogLines(const DoorScenario& scenario) {
  std::vector<std::string> lines;
  std::istringstream log(scenario.ReadFile("VINTA.LOG"));
  for (std::string line; std::getline(log, line);) {
    EXPECT_EQ(line.back(), '\r');
    line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TEST(EventLog, CarrierLostAtThePromptIsLoggedInSeventySevenCharacters) {
  DoorScenario scenario;
  scenario.WriteRemoteBoard();
  scenario.CallerHangsUp();
  scenario.Run();
  std::vector<std::string> lines = LogLines(scenario);
  ASSERT_EQ(lines.size(), 1u);
  const std::string& line = lines[0];
  EXPECT_EQ(line, "John Smith" + std::string(22, ' ') + " Dropped Carrier " + std::string(7, ' ') +
                      " (06-15-2026) (12:00)");
  EXPECT_EQ(line.size(), 77u);
  // The date starts at column 58: 32 for the name, 24 for the padded event, then a blank and the
  // opening bracket.
  EXPECT_EQ(line.substr(58, 10), "06-15-2026");
  EXPECT_TRUE(scenario.Screen().Text().find(" [ CARRIER LOST ]") != std::string::npos);
}

TEST(EventLog, EventAndFailureLinesKeepTheirColumns) {
  DoorScenario scenario;
  Door& door = scenario.Prepare();
  door.session.CallerFirstName = "John";
  door.session.CallerLastName = "Smith";
  // The event text brings its own padding: " Downloaded " is 12 characters, the file name 9 and
  // the blanks 3, which makes the 24 of the event field.
  LogEvent(EventLogOf(door), " Downloaded " + std::string("USBBS.LST") + std::string(3, ' '), Site::kDownloadLog);
  LogEvent(EventLogOf(door), " Added BBS# 201-555-1212", Site::kListingLog);
  LogFailure(EventLogOf(door), 5, Site{5040});
  // The last figure of a failure line follows NoSerial: 0 in the line logged before this, 1 in the
  // one after.
  door.session.NoSerial = true;
  // This name has 29 characters, so the 32 of the field leave room for a blank and the first two
  // letters of "Smith".
  door.session.CallerFirstName = "A-very-long-first-name-indeed";
  LogFailure(EventLogOf(door), 70, Site::kFixedRecord);
  std::vector<std::string> lines = LogLines(scenario);
  ASSERT_EQ(lines.size(), 4u);
  const std::string name = "John Smith" + std::string(22, ' ');
  EXPECT_EQ(lines[0], name + " Downloaded USBBS.LST    (06-15-2026) (12:00)");
  EXPECT_EQ(lines[1], name + " Added BBS# 201-555-1212 (06-15-2026) (12:00)");
  EXPECT_EQ(lines[2], name + " Error 5 / 5040 (06-15-2026) (12:00) 0");
  // A name too long for its field is cut, so the event stays in its columns.
  EXPECT_EQ(lines[3], "A-very-long-first-name-indeed Sm Error 70 / 44000 (06-15-2026) (12:00) 1");
  EXPECT_TRUE(scenario.Screen().Text().find("Error 5 / 5040") != std::string::npos);
}

// A drop file cannot forge log lines or run terminal sequences for the sysop: its
// control bytes show as stand-ins in the log and on the status line, each in its
// own column.
TEST(EventLog, ControlBytesFromTheDropFileShowAsStandIns) {
  // The record is built by hand so that control bytes can stand inside the name. The replacement
  // text is exactly the 25 characters of the field at 84, which keeps the later offsets in place.
  // The minutes follow at 109, low byte first, and give 45.
  std::string pcboard(128, ' ');
  pcboard.replace(11, 1, "Y");
  pcboard.replace(18, 5, "2400 ");
  pcboard.replace(84, 25, "JOHN SMITH\r\nFORGED LINE  ");
  pcboard[109] = 45;
  pcboard[110] = 0;
  const struct {
    int board_type;
    std::string file;
    std::string contents;
    std::string shown;
  } cases[] = {
      {2, "DORINFO1.DEF", testing::DorinfoFile("JO\x1b]0;X\aE", "SMITH\x7f", "COM1", "2400 BAUD", "2", 45),
       "Jo?]0;X?E Smith?"},
      {1, "PCBOARD.SYS", pcboard, "John Smith??Forged Line  "},
      // CP437 letters stay; a lone CSI, which an 8-bit terminal obeys, does not.
      {2, "DORINFO1.DEF", testing::DorinfoFile("J\x81RGEN", "\x9b" "2J", "COM1", "2400 BAUD", "2", 45), "J\x81Rgen ?2J"},
  };
  for (const auto& c : cases) {
    DoorScenario scenario;
    scenario.WriteRemoteBoard();
    scenario.WriteFile("VINTA1.DEF", testing::NodeConfigLine(c.board_type));
    scenario.WriteFile("BOARD/" + c.file, c.contents);
    // The status line is looked at while the session is still running, so this step has to be
    // scripted before the caller hangs up.
    scenario.Then([&] { EXPECT_EQ(scenario.Screen().Row(25).substr(0, c.shown.size()), c.shown) << c.file; });
    scenario.CallerHangsUp();
    scenario.Run();
    std::vector<std::string> lines = LogLines(scenario);
    ASSERT_EQ(lines.size(), 1u) << c.file;
    const std::string& line = lines[0];
    EXPECT_EQ(line.size(), 77u) << c.file;
    EXPECT_EQ(line.substr(0, 32), c.shown + std::string(32 - c.shown.size(), ' ')) << c.file;
    // 0x9b is above 32 and would pass the range test, so it is named by itself.
    for (char byte : line) EXPECT_TRUE(byte != '\x1b' && byte != '\x9b' && static_cast<unsigned char>(byte) >= 32) << c.file;
  }
}

// Separate processes are needed because the locks under test are those between nodes. Each child
// opens, locks and appends 200 times against fifteen others, so the file system is given a large
// retry setting to let a child wait its turn.
TEST(EventLog, SixteenNodesAppendingAtOnceLoseNothing) {
  constexpr int kNodes = 16;
  constexpr int kLines = 200;
  testing::TempDir board;
  platform::RealClock clock;
  platform::FileSystem files(clock, [&board](const char* name) -> const char* {
    return std::string(name) == "VINTA_DRIVE_C" ? board.path().c_str() : nullptr;
  }, board.path());
  files.SetShareRetry(10000, 1);
  const std::string log = "C:\\VINTA.LOG";
  std::vector<pid_t> nodes;
  for (int node = 0; node < kNodes; ++node) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int i = 0; i < kLines; ++i) {
        std::string line = "Node " + std::to_string(100 + node) + " line " + std::to_string(1000 + i);
        try {
          AppendLocked(files, log, line + std::string(60, '.') + "\r\n", Site::kExit);
        } catch (const Failure&) {
          // A child must leave through _exit: an ordinary return would go on with the parent's
          // tests and run the destructors of objects, the temporary directory among them, that the
          // parent still uses.
          _exit(1);
        }
      }
      _exit(0);
    }
    nodes.push_back(pid);
  }
  // The log is read only after all children have ended, and an exit status other than 0 tells of
  // an append that threw.
  for (pid_t pid : nodes) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::istringstream lines(board.Read("VINTA.LOG"));
  std::set<std::string> distinct;
  for (std::string line; std::getline(lines, line);) {
    // The comparison finds lines mixed into each other; the count of distinct lines below finds
    // those that were overwritten.
    EXPECT_EQ(line, line.substr(0, 18) + std::string(60, '.') + "\r");
    distinct.insert(line);
  }
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kNodes * kLines));
}

}  // namespace
}  // namespace vinta::session
