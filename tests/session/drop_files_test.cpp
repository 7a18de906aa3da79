/*
 * Runs whole door sessions against drop files of board types 1 to 5 and checks what the session
 * took from them, or how the start failed. Served writes the node's configuration, a menu and the
 * drop file, plays the run and hands back the session for comparison; StartFails is the same run
 * with nothing typed. What the session does not tell is read from the scenario: the local screen,
 * the bytes the caller received, the ports opened and the clock. A new scenario for each case
 * keeps one caller's files and time from reaching the next.
 */
#include "session/drop_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/door_scenario.h"
#include "support/early_drop_files.h"

namespace vinta::session {
namespace {

using testing::DoorScenario;
using testing::CallinfoFile;
using testing::DorinfoFile;
using testing::NodeConfigLine;
using testing::PcboardRecord;

// The type goes into the node's configuration and so picks the reader. An empty file name means
// that Served writes no drop file, either because the case wants none or because the test has put
// its own in place.
struct Board {
  int type;
  std::string file;
  std::string contents;
};

// Runs a caller who quits at once (or types nothing); the session afterwards.
DoorSession Served(DoorScenario& scenario, const Board& board, bool quits = true) {
  scenario.WriteFile("VINTA1.DEF", NodeConfigLine(board.type));
  scenario.WriteFile("VINTA.MEN", "menu\r\n");
  // Skipping the write leaves BOARD as the test arranged it, so a symbolic link or a locked file
  // there is what the door meets.
  if (!board.file.empty()) scenario.WriteFile("BOARD/" + board.file, board.contents);
  // The answer has to be scripted before Run, which plays the session to its end.
  if (quits) scenario.CallerTypes("Q\r");
  scenario.Run();
  return scenario.door().session;
}

// A start that ends before the caller is served: he has nothing to type.
void StartFails(DoorScenario& scenario, const Board& board) { Served(scenario, board, false); }

TEST(DropFiles, EachReaderFillsTheSession) {
  // An empty speed goes with a local caller, but also with a CALLINFO speed figure of 7, where the
  // line is still opened and the rate code is 0.
  struct Case {
    Board board;
    std::string first, last, speed;
    bool no_serial, colour;
    std::int16_t minutes;
    std::int16_t rate;
  };
  // Names are recased, with a capital after any byte that is no letter: "mc3donald" gives
  // "Mc3Donald". A PCBOARD name keeps the blanks of its 25-character field, so "JOHN SMITH" leaves
  // "Smith" and 15 blanks. The colour figure depends on the type: 1 is no colour for type 2 but
  // colour for type 3. For 115200 the text is "11520", yet the code is -7; 11520 itself would lie
  // between 9600 and 14400, which both give -6.
  const Case cases[] = {
      {{2, "DORINFO1.DEF", DorinfoFile("JANE", "DOE", "COM0", "0 BAUD", "2", 30)}, "Jane", "Doe", "", true, true, 30, -6},
      {{2, "DORINFO1.DEF", DorinfoFile("JANE", "DOE", "COM0 ", "19200 BAUD,N,8,1", "1", 30)},
       "Jane", "Doe", "19200", false, false, 30, -7},
      {{3, "DORINFO1.DEF", DorinfoFile("o'brien", "mc3donald", "COM2", " 2400 BAUD,N,8,1 ", " 1 ", 20)},
       "O'Brien", "Mc3Donald", "2400", false, true, 20, -4},
      // Five characters of the speed line are the speed text; the class comes from
      // the whole speed.
      {{2, "DORINFO1.DEF", DorinfoFile("JANE", "DOE", "COM1", "115200 BAUD,N,8,1", "1", 30)},
       "Jane", "Doe", "11520", false, false, 30, -7},
      {{2, "DORINFO1.DEF", DorinfoFile("JANE", "DOE", "COM1", "38400,N,8,1", "1", 30)},
       "Jane", "Doe", "38400", false, false, 30, -7},
      {{2, "DORINFO1.DEF", DorinfoFile("JANE", "DOE", "COM1", "2400 8N1", "1", 30)},
       "Jane", "Doe", "2400", false, false, 30, -4},
      {{2, "DORINFO1.DEF", DorinfoFile("JANE", "DOE", "COM1", "14400 BAUD", "1", 30)},
       "Jane", "Doe", "14400", false, false, 30, -6},
      {{1, "PCBOARD.SYS", PcboardRecord("Y", "2400 ", "JOHN SMITH", 300)},
       "John", "Smith" + std::string(15, ' '), "2400", false, true, 300, -4},
      {{4, "AUNTIE.SYS", PcboardRecord("N", "Local", "ANN LEE", 12)}, "Ann", "Lee" + std::string(18, ' '), "LOCAL",
       true, false, 12, -6},
      {{5, "CALLINFO.BBS", CallinfoFile("bob jones jr", "3", "15", "COLOR")}, "Bob", "Jones Jr", "9600", false, true,
       15, -6},
      {{5, "CALLINFO.BBS", CallinfoFile("BOB JONES", "5", "15", "MONO")}, "Bob", "Jones", "", true, false, 15, -6},
      {{5, "CALLINFO.BBS", CallinfoFile("BOB JONES", "7", "15", "MONO")}, "Bob", "Jones", "", false, false, 15, 0},
  };
  for (const Case& c : cases) {
    DoorScenario scenario;
    DoorSession session = Served(scenario, c.board);
    std::string label = c.board.file + " " + c.first;
    EXPECT_EQ(session.CallerFirstName, c.first) << label;
    EXPECT_EQ(session.CallerLastName, c.last) << label;
    EXPECT_EQ(session.SpeedText, c.speed) << label;
    EXPECT_EQ(session.NoSerial, c.no_serial) << label;
    EXPECT_EQ(session.ColourMode, c.colour) << label;
    // This is the count as the drop file gave it, before the door limits it to a session it
    // grants.
    EXPECT_EQ(session.budget.DropMinutesLeft, c.minutes) << label;
    EXPECT_EQ(session.RateCode, c.rate) << label;
    // The flag alone would not show that the door obeys it, so the ports really opened must agree.
    EXPECT_EQ(scenario.line.OpenedPorts().empty(), c.no_serial) << label;
  }
}

// With no drop file nothing sets a name or a minute count, so the caller is turned away for lack
// of time before he can type; hence no scripted quit.
TEST(DropFiles, ABoardTypeWithoutDropFileLeavesNoTime) {
  DoorScenario scenario;
  double start = scenario.clock.SecondsSinceMidnight();
  DoorSession session = Served(scenario, Board{8, "", ""}, false);
  EXPECT_EQ(session.CallerFirstName, "");
  EXPECT_NE(scenario.Received().find("TIME LIMIT EXCEEDED."), std::string::npos);
  // The refusal costs exactly one second on the scenario's clock, so no wait for input can have
  // crept in.
  EXPECT_EQ(scenario.clock.SecondsSinceMidnight() - start, 1);
}

TEST(DropFiles, FailuresEndTheDoorWithALocalNotice) {
  struct Case {
    Board board;
    std::string notice;
  };
  // The failures are of three kinds: a file that is absent, one that ends too early, and one whose
  // contents do not parse. The record cut to 100 bytes ends inside the name field, which starts at
  // 84 and is 25 long. Twenty-five X and "BOBJONES" fail because they hold no blank to part first
  // name from last.
  const Case cases[] = {
      {{2, "", ""}, "C:\\BOARD\\DORINFO1.DEF Not found - Check configuration"},
      {{2, "DORINFO1.DEF", "ONE\r\nTWO\r\n"}, "Error reading C:\\BOARD\\DORINFO1.DEF"},
      {{3, "DORINFO1.DEF", DorinfoFile("A", "B", "COM1", "2400", "1", 0).substr(0, 60) + "\r\nmany\r\n"},
       "Error reading C:\\BOARD\\DORINFO1.DEF"},
      {{1, "PCBOARD.SYS", PcboardRecord("Y", "2400", "JOHN SMITH", 30).substr(0, 100)}, "Error reading"},
      {{1, "PCBOARD.SYS", PcboardRecord("Y", "2400", std::string(25, 'X'), 30)}, "Error reading C:\\BOARD\\PCBOARD.SYS"},
      {{5, "CALLINFO.BBS", CallinfoFile("BOB JONES", "fast", "15", "MONO")}, "Error reading C:\\BOARD\\CALLINFO.BBS"},
      {{5, "CALLINFO.BBS", CallinfoFile("BOBJONES", "1", "15", "MONO")}, "Error reading C:\\BOARD\\CALLINFO.BBS"},
  };
  for (const Case& c : cases) {
    DoorScenario scenario;
    StartFails(scenario, c.board);
    const std::string screen = scenario.Screen().Text();
    // The rows are checked by number because the notice, the empty line and the hint belong
    // together in that order.
    EXPECT_NE(scenario.Screen().Row(12).find(c.notice), std::string::npos) << c.notice << "\n" << screen;
    EXPECT_EQ(scenario.Screen().Row(13), std::string(80, ' ')) << "an empty line before the hint";
    EXPECT_EQ(scenario.Screen().Row(14).substr(0, 39), "Enter BBSVINTA /L to run in local mode.");
    EXPECT_EQ(scenario.bells(), 1) << c.notice;
    // The drop file is read before the port is opened, so a failure here can only be told on the
    // local screen.
    EXPECT_EQ(scenario.Received(), "");
    EXPECT_TRUE(scenario.line.OpenedPorts().empty());
  }
}

// Reading /proc/self/mem from its start fails with EIO: a drop file on a failing disk.
TEST(DropFiles, ADeviceErrorWhileReadingEndsTheDoorBeforeTheSession) {
  const Board boards[] = {{2, "DORINFO1.DEF", ""}, {1, "PCBOARD.SYS", ""}, {5, "CALLINFO.BBS", ""}};
  for (const Board& board : boards) {
    DoorScenario scenario;
    // Writing any file makes sure that BOARD exists, since create_symlink makes no parent
    // directory.
    scenario.WriteFile("BOARD/KEEP", "");
    std::filesystem::create_symlink("/proc/self/mem", scenario.Path("BOARD/" + board.file));
    // The board is passed without a file name so that Served does not write through the link.
    StartFails(scenario, Board{board.type, "", ""});
    const std::string screen = scenario.Screen().Text();
    EXPECT_NE(screen.find("Error reading C:\\BOARD\\" + board.file), std::string::npos) << screen;
    EXPECT_NE(screen.find("Enter BBSVINTA /L to run in local mode."), std::string::npos) << screen;
    EXPECT_EQ(scenario.Received(), "") << board.file;
    EXPECT_TRUE(scenario.line.OpenedPorts().empty()) << board.file;
  }
}

// Boards write very large minute counts for callers with unlimited time; such a
// caller gets the longest session the door grants, not a refusal.
TEST(DropFiles, HugeMinuteCountsGrantTheLongestSession) {
  // The counts lie on both sides of the 16-bit limit of 32767. Merely cut to 16 bits, 99999 would
  // become -31073 and the caller would be refused. "1E6" shows that CALLINFO minutes may be
  // written with an exponent.
  const Board boards[] = {
      {2, "DORINFO1.DEF", DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD", "2", 99999)},
      {3, "DORINFO1.DEF", DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD", "2", 32756)},
      {1, "PCBOARD.SYS", PcboardRecord("Y", "2400", "JOHN SMITH", 32756)},
      {5, "CALLINFO.BBS", CallinfoFile("JOHN SMITH", "0", "99999", "COLOR")},
      {5, "CALLINFO.BBS", CallinfoFile("JOHN SMITH", "0", "1E6", "COLOR")},
  };
  for (const Board& board : boards) {
    DoorScenario scenario;
    DoorSession session = Served(scenario, board);
    // 546 minutes are 32760 seconds, the most whole minutes whose seconds fit a signed 16-bit
    // number; 547 would need 32820. The menu prompt shows one minute more than the budget holds.
    EXPECT_EQ(session.budget.MinutesAllowed, 546) << board.file;
    EXPECT_NE(scenario.Received().find("(John, 547 min left)"), std::string::npos) << board.file;
  }
}

// The count must be limited before it is narrowed: -99999 cut to 16 bits is 31073, which would
// grant the longest session instead of none.
TEST(DropFiles, HugeNegativeMinuteCountsGrantNoTime) {
  DoorScenario scenario;
  DoorSession session =
      Served(scenario, Board{2, "DORINFO1.DEF", DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD", "2", -99999)}, false);
  EXPECT_EQ(session.budget.MinutesAllowed, 0);
  EXPECT_NE(scenario.Received().find("TIME LIMIT EXCEEDED."), std::string::npos);
}

TEST(DropFiles, ADropFileLockedByTheBoardIsReportedAsLocked) {
  DoorScenario scenario;
  scenario.WriteFile("BOARD/PCBOARD.SYS", PcboardRecord("Y", "2400", "JOHN SMITH", 30));
  scenario.Prepare();
  // Prepare comes first because the lock is taken through the door's own file system. Deny-all
  // sharing makes the door's later open fail as locked, which must be told apart from a file that
  // is absent.
  platform::OpenResult held =
      scenario.door().equipment.files.Open("C:\\BOARD\\PCBOARD.SYS", platform::Access::kReadWrite,
                                         platform::Share::kDenyAll);
  ASSERT_TRUE(held.ok());
  StartFails(scenario, Board{1, "", ""});
  EXPECT_NE(scenario.Screen().Text().find("C:\\BOARD\\PCBOARD.SYS NODE 1 locked by another process!"),
            std::string::npos);
  // The descriptor is handed to its owner only after the run, as the lock has to last through the
  // whole start.
  platform::Descriptor release(held.descriptor);
}

}  // namespace
}  // namespace vinta::session
