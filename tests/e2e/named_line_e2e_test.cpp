// The real door on the line that its environment or command line names: a TCP port
// of the board that it connects to, or standard input/output. A local-logon drop
// file there still leaves the caller on that line.
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>

#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/pseudo_terminal.h"
#include "support/socket_peer.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

using testing::DoorProcess;
using testing::SocketPeer;

class NamedLine : public ::testing::Test {
 protected:
  // A caller on COM1, or at the board's keyboard (COM0).
  void WriteBoard(const std::string& port_line) {
    board.Write("VINTA1.DEF", testing::NodeConfigLine(2));
    board.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", port_line, "57600 BAUD,N,8,1", "1", 45));
    board.Write("VINTA.MEN", "The menu\r\n");
  }
  std::vector<std::string> Environment(const std::string& line) const {
    std::vector<std::string> environment = {"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=none"};
    if (!line.empty()) environment.push_back("VINTA_LINE=" + line);
    return environment;
  }

  testing::TempDir board;
};

TEST_F(NamedLine, TheDoorConnectsToTheBoardsPortAndServesTheCallerThere) {
  struct Case {
    const char* what;
    std::string port_line;
    bool by_option;  // the port on the command line rather than in VINTA_LINE
    std::string host;
  };
  const Case cases[] = {
      {"VINTA_LINE=tcp:PORT", "COM1", false, ""},
      {"--line tcp:HOST:PORT, a local logon", "COM0", true, "127.0.0.1:"},
      {"--line=tcp:PORT", "COM1", true, "="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBoard(c.port_line);
    testing::TcpListener board_port;
    std::string address = "tcp:" + (c.host == "=" ? "" : c.host) + std::to_string(board_port.port());
    std::vector<std::string> args = {"1"};
    if (c.by_option) args = c.host == "=" ? std::vector<std::string>{"--line=" + address, "1"}
                                          : std::vector<std::string>{"--line", address, "1"};
    DoorProcess door(VINTA_BINARY, args, board.path(), Environment(c.by_option ? "" : address));
    int connection = board_port.Accept(10);
    ASSERT_GE(connection, 0);
    SocketPeer caller(connection);
    ASSERT_TRUE(caller.WaitFor("Command? "));
    caller.Type("Q\r");  // the board relays Enter as a lone CR
    ASSERT_TRUE(caller.WaitFor("Returning you to Test Board...."));
    EXPECT_EQ(door.WaitExit(5), 0);
  }
}

TEST_F(NamedLine, SighupIsTheCallersHangUpOnATcpLine) {
  WriteBoard("COM1");
  testing::TcpListener board_port;
  DoorProcess door(VINTA_BINARY, {"1"}, board.path(), Environment("tcp:" + std::to_string(board_port.port())));
  int connection = board_port.Accept(10);
  ASSERT_GE(connection, 0);
  SocketPeer caller(connection);
  ASSERT_TRUE(caller.WaitFor("Command? "));
  kill(door.pid(), SIGHUP);
  EXPECT_EQ(door.WaitExit(5), 0);
  EXPECT_NE(board.Read("VINTA.LOG").find(" Dropped Carrier "), std::string::npos);
}

TEST_F(NamedLine, NoBoardAtThePortEndsTheDoor) {
  WriteBoard("COM1");
  int unused_port = testing::TcpListener().port();
  DoorProcess door(VINTA_BINARY, {"1"}, board.path(), Environment("tcp:" + std::to_string(unused_port)));
  EXPECT_EQ(door.WaitExit(10), 0);
}

TEST_F(NamedLine, ALocalLogonOnStandardInputAndOutputStaysOnThem) {
  WriteBoard("COM0");
  board.Write("VINTA.DWN", "USBBS.LST   The national list\r\n");
  board.Write("VINTA.PRO", "Z  Zmodem\r\nsz -q\r\n\r\n");
  board.Write("DOWNLIST/USBBS.LST", std::string(1280, 'x'));
  testing::PseudoTerminal terminal;
  DoorProcess door(VINTA_BINARY, {"1"}, board.path(), Environment("stdio"), terminal.device());
  ASSERT_TRUE(terminal.WaitFor("Command? "));
  // The sysop as caller is rated as a local logon is, 960 characters a second.
  terminal.Type("D\r");
  ASSERT_TRUE(terminal.WaitFor("(Q)uit? "));
  terminal.Type("1\r");
  ASSERT_TRUE(terminal.WaitFor("(Size: 1280 Bytes) (Time: 0 Minutes, 1 Sec)"));
  ASSERT_TRUE(terminal.WaitFor("Select protocol or (A)bort download? "));
  terminal.Type("A\r");
  ASSERT_TRUE(terminal.WaitFor("(Q)uit? "));
  terminal.Type("Q\r");
  ASSERT_TRUE(terminal.WaitFor("Command? "));
  terminal.Type("Q\r");
  ASSERT_TRUE(terminal.WaitFor("Returning you to Test Board...."));
  EXPECT_EQ(door.WaitExit(5), 0);
}

}  // namespace
}  // namespace vinta
