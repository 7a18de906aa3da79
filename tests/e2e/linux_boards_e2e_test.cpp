// The real door as today's Linux boards run it: the caller on standard input and
// output, DOOR.SYS or DOOR32.SYS as the drop file, and the sysop reading standard
// error and the log when a start goes wrong.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

#include "maintenance/command_line.h"
#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/numbered_drop_files.h"
#include "support/pseudo_terminal.h"
#include "support/socket_peer.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

using testing::DoorProcess;
using testing::PseudoTerminal;

class LinuxBoard : public ::testing::Test {
 protected:
  LinuxBoard() {
    board.Write("VINTA.MEN", "The menu\r\n");
    board.Write("STDERR", "");
  }
  // Starts node 1 in the board directory with the environment additions, the
  // device as standard input and output and the file as standard error.
  void Start(std::vector<std::string> environment, const std::string& io_device, const std::string& stderr_file) {
    environment.push_back("VINTA_DRIVE_C=" + board.path());
    door = std::make_unique<DoorProcess>(VINTA_BINARY, std::vector<std::string>{"1"}, board.path(), environment,
                                         DoorProcess::Streams{.stdio_device = io_device, .stderr_file = stderr_file});
  }

  testing::TempDir board;
  std::unique_ptr<DoorProcess> door;
};

TEST_F(LinuxBoard, ServesTheCallerOfEachLineNumberedDropFileOverBothLineEnds) {
  struct Case {
    int board_type;
    std::string file, contents, prompt;
  };
  const std::vector<Case> cases = {
      {6, "DOOR.SYS", testing::DoorSysFile({}, 52, "\r\n"), "(John, 46 min left)"},
      {6, "DOOR.SYS", testing::DoorSysFile({.minutes = "1440000"}, 31, "\n"), "(John, 547 min left)"},
      {7, "DOOR32.SYS", testing::Door32SysFile({}, 11, "\r\n"), "(Jane, 61 min left)"},
      {7, "DOOR32.SYS", testing::Door32SysFile({}, 11, "\n"), "(Jane, 61 min left)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " " + c.prompt);
    PseudoTerminal line;
    board.Write("VINTA1.DEF", testing::NodeConfigLine(c.board_type));
    board.Write("BOARD/" + c.file, c.contents);
    // A pty that answers no cursor report would cost the charset probe its second.
    Start({"VINTA_LINE=stdio", "VINTA_CHARSET=cp437"}, line.device(), "");
    ASSERT_TRUE(line.WaitFor("\x1b[36;40;1m" + c.prompt + " Enter BBSVINTA Command? ", 10));
    // The backspace key of today's terminals sends DEL: "x", erased, then "q".
    line.Type("x\x7fq\r");
    ASSERT_TRUE(line.WaitFor("x\b \bq"));
    ASSERT_TRUE(line.WaitFor("Returning you to Test Board...."));
    EXPECT_EQ(door->WaitExit(5), 0);
  }
}

TEST_F(LinuxBoard, AStartThatCannotServeSaysWhyOnStandardErrorAndInTheLog) {
  board.Write("NOT-A-TTY", "");
  // A port that nobody listens on any more.
  const std::string closed = "127.0.0.1:" + std::to_string(testing::TcpListener().port());
  struct Case {
    const char* name;
    int board_type;
    std::vector<std::string> environment;
    std::string told, logged;
  };
  const Case cases[] = {
      {"missing drop file", 6, {"VINTA_LINE=stdio", "VINTA_LOCAL=none"},
       "bbsvinta: node 1: drop file not found: C:\\BOARD\\DOOR.SYS (" + board.Path("BOARD") +
           "/DOOR.SYS: No such file or directory)\n",
       " Error 53 / 42000 ("},
      {"port that will not open", 2, {"VINTA_COM1=/nonexistent/ttyX", "VINTA_LOCAL=none"},
       "bbsvinta: node 1: cannot open the caller's line COM1: cannot open /nonexistent/ttyX: No such file or "
       "directory\n",
       " Error 68 / 41000 ("},
      {"line that is not a terminal", 2, {"VINTA_COM1=" + board.Path("NOT-A-TTY"), "VINTA_LOCAL=none"},
       "bbsvinta: node 1: cannot open the caller's line COM1: " + board.Path("NOT-A-TTY") + " is not a terminal\n",
       " Error 68 / 41000 ("},
      {"board port that refuses", 2, {"VINTA_LINE=tcp:" + closed, "VINTA_LOCAL=none"},
       "bbsvinta: node 1: cannot open the caller's line tcp " + closed + ": cannot connect to " + closed +
           ": Connection refused\n",
       " Error 68 / 41000 ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board.Write("VINTA1.DEF", testing::NodeConfigLine(c.board_type));
    board.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD", "2", 45));
    board.Write("VINTA.LOG", "");
    Start(c.environment, "", board.Path("STDERR"));
    EXPECT_EQ(door->WaitExit(10), 0);
    EXPECT_EQ(board.Read("STDERR"), c.told);
    EXPECT_NE(board.Read("VINTA.LOG").find(c.logged), std::string::npos) << board.Read("VINTA.LOG");
  }
}

// A TCP connection on 127.0.0.1: the door's end (as inetd hands it over) and the
// caller's, with the caller's port.
struct LoopbackCall {
  LoopbackCall() {
    testing::TcpListener listener;
    caller = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(listener.port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(caller, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
    socklen_t size = sizeof address;
    getsockname(caller, reinterpret_cast<sockaddr*>(&address), &size);
    caller_port = ntohs(address.sin_port);
    door = listener.Accept(5);
  }
  ~LoopbackCall() {
    close(caller);
    close(door);
  }
  int door = -1;
  int caller = -1;
  int caller_port = 0;
};

// Under inetd standard error is the caller's socket and under a board it may be a pty
// that nobody reads: every line for the sysop also lands in the board's VINTA.ERR,
// with the date and the caller's address.
TEST_F(LinuxBoard, TheErrorFileKeepsEachLineForTheSysopWithTheCallersAddress) {
  board.Write("VINTA1.DEF", testing::NodeConfigLine(7));
  const std::string told = "node 1: drop file not found: C:\\BOARD\\DOOR32.SYS (" + board.Path("BOARD") +
                           "/DOOR32.SYS: No such file or directory)";
  {
    LoopbackCall call;
    ASSERT_GE(call.door, 0);
    door = std::make_unique<DoorProcess>(
        VINTA_BINARY, std::vector<std::string>{"1"}, board.path(),
        std::vector<std::string>{"VINTA_LINE=telnet", "VINTA_DRIVE_C=" + board.path()},
        DoorProcess::Streams{.stdio_descriptor = call.door, .stderr_file = board.Path("STDERR")});
    EXPECT_EQ(door->WaitExit(10), 0);
    const std::string kept = board.Read("VINTA.ERR");
    EXPECT_NE(kept.find(" " + told + " (caller 127.0.0.1:" + std::to_string(call.caller_port) + ")\n"),
              std::string::npos)
        << kept;
    EXPECT_EQ(kept.size() > 20 ? kept.substr(4, 1) + kept.substr(7, 1) + kept.substr(13, 1) : "", "--:") << kept;
  }
  // Where the line has no address of its own, an inetd-style server's REMOTE_ADDR tells it.
  board.Write("VINTA.ERR", "");
  testing::SocketPair sockets;
  door = std::make_unique<DoorProcess>(
      VINTA_BINARY, std::vector<std::string>{"1"}, board.path(),
      std::vector<std::string>{"VINTA_LINE=telnet", "REMOTE_ADDR=203.0.113.9", "VINTA_DRIVE_C=" + board.path()},
      DoorProcess::Streams{.stdio_descriptor = sockets.door, .stderr_file = board.Path("STDERR")});
  EXPECT_EQ(door->WaitExit(10), 0);
  EXPECT_NE(board.Read("VINTA.ERR").find(" " + told + " (caller 203.0.113.9)\n"), std::string::npos)
      << board.Read("VINTA.ERR");
}

// The caller is served all the same; the sysop learns why his screen stayed dark.
TEST_F(LinuxBoard, ALocalScreenThatCannotBeShownIsToldAndLogged) {
  PseudoTerminal line;
  board.Write("VINTA1.DEF", testing::NodeConfigLine(6));
  board.Write("BOARD/DOOR.SYS", testing::DoorSysFile({}, 52, "\r\n"));
  board.Write("VINTA.LOG", "");
  Start({"VINTA_LINE=stdio", "VINTA_CHARSET=cp437", "VINTA_LOCAL=/nonexistent/tty"}, line.device(),
        board.Path("STDERR"));
  ASSERT_TRUE(line.WaitFor("Enter BBSVINTA Command? ", 10));
  line.Type("q\r");
  ASSERT_TRUE(line.WaitFor("Returning you to Test Board...."));
  EXPECT_EQ(door->WaitExit(5), 0);
  EXPECT_EQ(board.Read("STDERR"),
            "bbsvinta: node 1: cannot show the local screen: /nonexistent/tty: No such file or directory\n");
  EXPECT_NE(board.Read("VINTA.LOG").find(std::string(32, ' ') + " Error 68 / 6 ("), std::string::npos)
      << board.Read("VINTA.LOG");
}

TEST_F(LinuxBoard, NothingIsToldOnTheCallersOwnLine) {
  // A pty as standard input, output and error, as some boards hand it over, or
  // the socket that inetd hands over as all three.
  for (const char* line_kind : {"stdio", "telnet"}) {
    SCOPED_TRACE(line_kind);
    PseudoTerminal line;
    board.Write("VINTA.LOG", "");
    Start({std::string("VINTA_LINE=") + line_kind}, line.device(), line.device());
    ASSERT_EQ(door->WaitExit(10), 0);
    line.Drain(0.2);
    EXPECT_EQ(line.received().find("bbsvinta:"), std::string::npos) << line.received();
    EXPECT_NE(board.Read("VINTA.LOG").find(" Error 53 / 56000 ("), std::string::npos);
  }
}

TEST_F(LinuxBoard, HelpAndVersionAnswerAndEnd) {
  struct Case {
    std::string argument, output_start, error;
  };
  const Case cases[] = {
      {"--help", "Usage: bbsvinta [OPTION]... [NODE]\n", ""},
      {"-h", "Usage: bbsvinta [OPTION]... [NODE]\n", ""},
      {"--version", "bbsvinta (BBSVINTA) 4.0\n", ""},
      {"-V", "bbsvinta (BBSVINTA) 4.0\n", ""},
      {"--nodez", "", "bbsvinta: unknown option --nodez\n\n" + maintenance::UsageText()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    board.Write("STDOUT", "");
    DoorProcess run(VINTA_BINARY, {c.argument}, board.path(), {"VINTA_LOCAL=none"},
                    DoorProcess::Streams{.stdio_device = board.Path("STDOUT"), .stderr_file = board.Path("STDERR")});
    EXPECT_EQ(run.WaitExit(10), 0);
    EXPECT_EQ(board.Read("STDOUT").rfind(c.output_start, 0), 0u) << board.Read("STDOUT");
    EXPECT_EQ(board.Read("STDERR"), c.error);
    EXPECT_EQ(board.Read("VINTA.LOG"), "") << "no door ran";
  }
}

}  // namespace
}  // namespace vinta
