// The door started as a service starts it: the whole set-up on the command line
// (--board, --node, --drop-file, --line), a range of nodes shared by the doors of
// one service, and a command line that cannot serve refused before any file is made.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/numbered_drop_files.h"
#include "support/local_user.h"
#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

using testing::DoorProcess;
using testing::PseudoTerminal;

constexpr char kPrompt[] = "Enter BBSVINTA Command? ";

class ServiceStart : public ::testing::Test {
 protected:
  ServiceStart() {
    board.Write("VINTA1.DEF", testing::NodeConfigLine(6));
    board.Write("VINTA.MEN", "The menu\r\n");
    drop_file = elsewhere.Write("drop/node9/door.sys", testing::DoorSysFile({}, 52, "\r\n"));
  }
  // A door of the service on the caller's pty, started from another directory than
  // the board's, as inetd and systemd start it.
  std::unique_ptr<DoorProcess> Start(const std::vector<std::string>& options, PseudoTerminal& caller,
                                     const std::string& stderr_file = "") {
    std::vector<std::string> args = {"--board", board.path(), "--line", "stdio", "--drop-file", drop_file};
    args.insert(args.end(), options.begin(), options.end());
    return std::make_unique<DoorProcess>(
        VINTA_BINARY, args, elsewhere.path(),
        std::vector<std::string>{"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=none", "VINTA_CHARSET=cp437",
                                 "VINTA_RUN_DIR=" + board.path() + "/.run"},
        DoorProcess::Streams{.stdio_device = caller.device(), .stderr_file = stderr_file});
  }

  testing::TempDir board;
  testing::TempDir elsewhere;
  std::string drop_file;
};

// Two callers at once take the two nodes of the range; a third finds them busy and
// is told so by the sysop's screen, which leaves nothing in the log.
TEST_F(ServiceStart, ARangeOfNodesGivesEachCallerHisOwnAndTheNextOneTheBusyScreen) {
  PseudoTerminal first, second, third;
  auto door1 = Start({"--node", "1-2"}, first);
  ASSERT_TRUE(first.WaitFor(kPrompt, 10));
  auto door2 = Start({"--node=1-2"}, second);
  ASSERT_TRUE(second.WaitFor(kPrompt, 10));
  board.Write("VINTA.LOG", "");
  board.Write("VINTA.BSY", "Every line is busy, call back at nine.\r\n");
  auto door3 = Start({"--node", "1-2"}, third);
  EXPECT_EQ(door3->WaitExit(10), 0);
  EXPECT_TRUE(third.WaitFor("Every line is busy, call back at nine.")) << third.received();
  EXPECT_EQ(third.received().find(kPrompt), std::string::npos);
  EXPECT_EQ(board.Read("VINTA.LOG"), "");
  // Each has a node of his own: node 2 has no configuration and takes node 1's.
  first.Type("q\r");
  second.Type("q\r");
  EXPECT_EQ(door1->WaitExit(10), 0);
  EXPECT_EQ(door2->WaitExit(10), 0);
  EXPECT_TRUE(first.WaitFor("Returning you to"));
  EXPECT_TRUE(second.WaitFor("Returning you to"));
  // Without a busy screen of the sysop's a built-in line says it; a node that a door
  // has left is free again.
  std::remove(board.Path("VINTA.BSY").c_str());
  PseudoTerminal fourth;
  auto door4 = Start({"--node", "2-2"}, fourth);
  ASSERT_TRUE(fourth.WaitFor(kPrompt, 10)) << fourth.received();
  PseudoTerminal fifth;
  auto door5 = Start({"--node", "2"}, fifth);
  EXPECT_EQ(door5->WaitExit(10), 0);
  EXPECT_TRUE(fifth.WaitFor("All nodes of this door are in use - please call again later.")) << fifth.received();
  fourth.Type("q\r");
  EXPECT_EQ(door4->WaitExit(10), 0);
}

// The classic node argument keeps its own configuration's rule.
TEST_F(ServiceStart, ANodeOnTheTailStillNeedsItsOwnConfiguration) {
  PseudoTerminal caller;
  auto door = Start({"7"}, caller, board.Path("STDERR"));
  EXPECT_EQ(door->WaitExit(10), 0);
  EXPECT_NE(board.Read("STDERR").find("configuration not found"), std::string::npos) << board.Read("STDERR");
}

// Under systemd's StandardError=journal the journal has each line from the system
// log already: standard error, when it is the journal's own stream, stays silent,
// and the error file keeps the line all the same.
TEST_F(ServiceStart, StandardErrorThatIsTheJournalsStreamIsNotToldTwice) {
  for (bool journal : {false, true}) {
    SCOPED_TRACE(journal ? "the journal's stream" : "another stream");
    std::filesystem::remove(board.Path("VINTA.ERR"));
    const std::string told = board.Write("STDERR", "");
    struct stat status {};
    ASSERT_EQ(stat(told.c_str(), &status), 0);
    const std::string stream = std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino + (journal ? 0 : 1));
    PseudoTerminal caller;
    DoorProcess door(VINTA_BINARY, {"--board", board.path(), "--line", "stdio", "--drop-file", drop_file, "7"},
                     elsewhere.path(),
                     {"VINTA_LOCAL=none", "VINTA_RUN_DIR=" + board.path() + "/.run", "JOURNAL_STREAM=" + stream},
                     DoorProcess::Streams{.stdio_device = caller.device(), .stderr_file = told});
    EXPECT_EQ(door.WaitExit(10), 0);
    EXPECT_EQ(board.Read("STDERR").find("node 7: configuration not found") != std::string::npos, !journal)
        << board.Read("STDERR");
    EXPECT_NE(board.Read("VINTA.ERR").find("node 7: configuration not found"), std::string::npos);
  }
}

// Nothing is made of a command line that cannot serve: no log, no run directory.
TEST_F(ServiceStart, ACommandLineThatCannotServeIsRefusedBeforeAnyFileIsMade) {
  board.Write("DOOR.FIFO", "");
  std::remove(board.Path("DOOR.FIFO").c_str());
  ASSERT_EQ(mkfifo(board.Path("DOOR.FIFO").c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> environment;
    std::string error_start;
  };
  const std::string board_dir = board.path();
  const Case cases[] = {
      {{"--board", board_dir + "/nowhere", "1"}, {}, "bbsvinta: --board " + board_dir + "/nowhere: No such file or directory\n"},
      {{"--board", board_dir + "/VINTA1.DEF", "1"}, {}, "bbsvinta: --board " + board_dir + "/VINTA1.DEF: Not a directory\n"},
      {{"--drop-file", "missing.sys", "1"}, {}, "bbsvinta: --drop-file missing.sys: No such file or directory\n"},
      {{"--drop-file", board_dir + "/DOOR.FIFO", "1"}, {}, "bbsvinta: --drop-file " + board_dir + "/DOOR.FIFO: not a regular file\n"},
      {{"--node", "4-2"}, {}, "bbsvinta: --node 4-2: the range is reversed\n\nUsage:"},
      {{"--node", "1-100"}, {}, "bbsvinta: --node 1-100: a range holds at most 99 nodes\n\nUsage:"},
      {{"--node", "-"}, {}, "bbsvinta: --node -: a node is a number from 1 to 999, a range FIRST-LAST\n\nUsage:"},
      {{"--node"}, {}, "bbsvinta: --node needs a value\n\nUsage:"},
      {{"--node", "1", "2"}, {}, "bbsvinta: the node is named twice: --node and 2\n\nUsage:"},
      {{"-x", "1"}, {}, "bbsvinta: unknown option -x\n\nUsage: bbsvinta [OPTION]... [NODE]\n"},
      {{"--line", "serial", "1"}, {}, "bbsvinta: VINTA_LINE=serial names no line (stdio, telnet, tcp:PORT or tcp:HOST:PORT)\n\nUsage:"},
      {{"1"}, {"VINTA_LINE=modem"}, "bbsvinta: VINTA_LINE=modem names no line (stdio, telnet, tcp:PORT or tcp:HOST:PORT)\n\nUsage:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
    std::vector<std::string> environment = c.environment;
    environment.push_back("VINTA_LOCAL=none");
    environment.push_back("VINTA_RUN_DIR=" + board_dir + "/.run");
    DoorProcess door(VINTA_BINARY, c.args, board_dir, environment,
                     DoorProcess::Streams{.stderr_file = elsewhere.Path("STDERR")});
    EXPECT_EQ(door.WaitExit(10), 0);
    EXPECT_EQ(elsewhere.Read("STDERR").rfind(c.error_start, 0), 0u) << elsewhere.Read("STDERR");
    struct stat found {};
    EXPECT_NE(stat(board.Path("VINTA.LOG").c_str(), &found), 0) << "no log is made";
    EXPECT_NE(stat(board.Path(".run").c_str(), &found), 0) << "no run directory is made";
  }
}

// A board of another user (nobody), whose doors run as him: only root can start them.
class BoardOfAnotherUser : public ::testing::Test {
 protected:
  void SetUp() override {
    user = testing::FindLocalUser("nobody");
    if (geteuid() != 0 || !user) GTEST_SKIP() << "needs root and the user nobody, to run the door as another user";
    binary = testing::ProgramOthersMayRun(VINTA_BINARY, programs.path());
    board.Write("VINTA1.DEF", testing::NodeConfigLine(6));
    board.Write("BOARD/DOOR.SYS", testing::DoorSysFile({}, 52, "\r\n"));
    board.Write("VINTA.MEN", "The menu\r\n");
    ASSERT_EQ(chown(board.path().c_str(), user->uid, user->gid), 0);
  }
  // The board user's door on node 1 for the caller, at the command prompt.
  std::unique_ptr<DoorProcess> StartDoor(PseudoTerminal& caller) {
    auto door = std::make_unique<DoorProcess>(
        binary, std::vector<std::string>{"1"}, board.path(),
        std::vector<std::string>{"VINTA_LINE=stdio", "VINTA_LOCAL=none", "VINTA_CHARSET=cp437", "VINTA_RUN_DIR=",
                                 "VINTA_DRIVE_C=" + board.path()},
        DoorProcess::Streams{.stdio_device = caller.device(),
                             .stderr_file = programs.Path("STDERR"),
                             .user = static_cast<int>(user->uid),
                             .group = static_cast<int>(user->gid)});
    EXPECT_TRUE(caller.WaitFor(kPrompt, 10)) << caller.received();
    return door;
  }

  std::optional<testing::LocalUser> user;
  testing::TempDir board;
  testing::TempDir programs;
  std::string binary;
};

// A log that root made (by a /L as root) takes no line from the board user's door,
// and each line it could not write reaches the sysop whole.
TEST_F(BoardOfAnotherUser, ALogLineThatCannotBeWrittenIsToldWithTheLineItself) {
  board.Write("VINTA.LOG", "");
  ASSERT_EQ(chmod(board.Path("VINTA.LOG").c_str(), 0644), 0);
  PseudoTerminal caller;
  auto door = StartDoor(caller);
  caller.HangUp();
  EXPECT_EQ(door->WaitExit(10), 0);
  const std::string told = programs.Read("STDERR");
  EXPECT_NE(told.find("bbsvinta: node 1: cannot write VINTA.LOG (" + board.Path("VINTA.LOG") + ": Permission denied)"),
            std::string::npos)
      << told;
  EXPECT_NE(told.find("bbsvinta: node 1: not written: John Smith" + std::string(22, ' ') + " Dropped Carrier "),
            std::string::npos)
      << told;
  EXPECT_EQ(board.Read("VINTA.LOG"), "");
}

// Each board keeps its nodes in its own directory: node 1 of two boards runs side by
// side, and each board's list of nodes, asked from anywhere, shows its own caller.
TEST(TwoBoards, EachKeepsItsNodesToItself) {
  struct Board {
    testing::TempDir directory;
    PseudoTerminal caller;
    std::unique_ptr<DoorProcess> door;
  };
  Board boards[2];
  const char* callers[] = {"JOHN SMITH", "MARY JONES"};
  for (int i = 0; i < 2; ++i) {
    Board& board = boards[i];
    board.directory.Write("VINTA1.DEF", testing::NodeConfigLine(6));
    board.directory.Write("VINTA.MEN", "The menu\r\n");
    testing::DoorSysCaller caller;
    caller.name = callers[i];
    board.directory.Write("BOARD/DOOR.SYS", testing::DoorSysFile(caller, 52, "\r\n"));
    // An empty VINTA_RUN_DIR is none: the board's own directory holds its nodes.
    board.door = std::make_unique<DoorProcess>(
        VINTA_BINARY, std::vector<std::string>{"1"}, board.directory.path(),
        std::vector<std::string>{"VINTA_LINE=stdio", "VINTA_LOCAL=none", "VINTA_RUN_DIR=",
                                 "VINTA_DRIVE_C=" + board.directory.path()},
        board.caller.device());
    ASSERT_TRUE(board.caller.WaitFor(kPrompt, 10)) << board.caller.received();
  }
  testing::TempDir elsewhere;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(callers[i]);
    elsewhere.Write("OUT", "");
    DoorProcess list(VINTA_BINARY, {"--board", boards[i].directory.path(), "--nodes"}, elsewhere.path(),
                     {"VINTA_RUN_DIR="}, elsewhere.Path("OUT"));
    EXPECT_EQ(list.WaitExit(10), 0);
    const std::string shown = elsewhere.Read("OUT");
    EXPECT_NE(shown.find(std::string("1     ") + (i == 0 ? "John Smith" : "Mary Jones")), std::string::npos) << shown;
    EXPECT_EQ(shown.find(i == 0 ? "Mary Jones" : "John Smith"), std::string::npos) << shown;
  }
  for (Board& board : boards) {
    board.caller.Type("q\r");
    EXPECT_EQ(board.door->WaitExit(10), 0);
  }
}

// Root, in the board's directory, finds the nodes of the board's user, whose run
// directory it is.
TEST_F(BoardOfAnotherUser, RootFindsTheNodesOfTheBoardsUser) {
  PseudoTerminal caller;
  auto door = StartDoor(caller);
  programs.Write("OUT", "");
  DoorProcess list(binary, {"--nodes"}, board.path(), {"VINTA_RUN_DIR="}, programs.Path("OUT"));
  EXPECT_EQ(list.WaitExit(10), 0);
  EXPECT_NE(programs.Read("OUT").find("1     John Smith"), std::string::npos) << programs.Read("OUT");
  caller.Type("q\r");
  EXPECT_EQ(door->WaitExit(10), 0);
}

}  // namespace
}  // namespace vinta
