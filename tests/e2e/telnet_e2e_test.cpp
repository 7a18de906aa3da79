// The real door on a telnet socket, as inetd hands it over (VINTA_LINE=telnet): the
// test is the caller's telnet client, negotiating amid the keys and receiving a
// ZMODEM download through a real rz.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <random>

#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/numbered_drop_files.h"
#include "support/pseudo_terminal.h"
#include "support/socket_peer.h"
#include "support/telnet_client.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

using testing::DoorProcess;
using testing::SocketPeer;

using testing::Iac;
using namespace testing::telnet_bytes;

class DoorOnTelnet : public ::testing::Test {
 protected:
  DoorOnTelnet() {
    board.Write("VINTA1.DEF", testing::NodeConfigLine(2));
    board.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", "COM1", "19200 BAUD,N,8,1", "1", 45));
    board.Write("VINTA.MEN", "The menu \xff and more\r\n");
    board.Write("VINTA.DWN", "USBBS.LST   The national list\r\n");
    board.Write("VINTA.PRO", "Z  Zmodem\r\nsz -q\r\n\r\n");
    testing::SocketPair sockets;
    door = std::make_unique<DoorProcess>(
        VINTA_BINARY, std::vector<std::string>{"1"}, board.path(),
        std::vector<std::string>{"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=none", "VINTA_LINE=telnet"},
        DoorProcess::Streams{.stdio_descriptor = sockets.door});
    close(sockets.door);
    client = std::make_unique<SocketPeer>(sockets.peer);
  }

  testing::TempDir board;
  std::unique_ptr<DoorProcess> door;
  std::unique_ptr<SocketPeer> client;
};

TEST_F(DoorOnTelnet, NegotiationAmidTheKeysNeverReachesAPrompt) {
  ASSERT_TRUE(client->WaitFor(Iac(kWill, kEcho) + Iac(kWill, kSuppressGoAhead)));
  ASSERT_TRUE(client->WaitFor("Command? "));
  // A client that answers late, offers its terminal type and window size, sends
  // a 255 as IAC IAC and ends the line with CR NUL.
  const std::string window = std::string{kIac, kSb, kWindowSize} + std::string("\0\x50\0\x18", 4) + kIac + kSe;
  client->Type(Iac(kDo, kEcho) + "D" + Iac(kWill, kTerminalType) + window);
  client->Type(Iac(kDo, kSuppressGoAhead) + std::string{kIac, kIac} + Iac(kWill, kWindowSize).substr(0, 2));
  client->Type(std::string(1, kWindowSize) + std::string("\r\0", 2));
  ASSERT_TRUE(client->WaitFor("Enter # of list to download, (L)ist, (Q)uit? "));
  testing::ClientDecoder decoder;
  std::string shown = decoder.Decode(client->received());
  EXPECT_NE(shown.find("Command? D\r\n"), std::string::npos) << "one Enter and nothing else echoed";
  EXPECT_NE(shown.find("The menu \xff and more"), std::string::npos) << "255 went out as IAC IAC";
  EXPECT_NE(client->received().find("The menu \xff\xff and more"), std::string::npos);
  EXPECT_NE(client->received().find(Iac(kDont, kTerminalType)), std::string::npos);
  EXPECT_NE(client->received().find(Iac(kDont, kWindowSize)), std::string::npos);
  EXPECT_EQ(client->received().find(Iac(kWill, kEcho), 3), std::string::npos) << "agreement is not answered";

  // CR LF is one Enter too: the catalog prompt is not asked again.
  client->Type("Q\r\n");
  ASSERT_TRUE(client->WaitFor("Command? "));
  client->Type("Q\r\n");
  ASSERT_TRUE(client->WaitFor("Returning you to Test Board...."));
  EXPECT_EQ(client->Unconsumed().find("Command? "), std::string::npos);
  EXPECT_EQ(door->WaitExit(5), 0);
}

TEST_F(DoorOnTelnet, ADownloadReachesRzByteForByteWith255sInIt) {
  std::string list_file;
  std::mt19937 random(13);
  for (int n = 0; n < 40000; ++n) list_file += static_cast<char>(random() & 0xFF);
  list_file += std::string(300, '\xff') + std::string("\r\0\r\n\xff\r", 6);
  board.Write("DOWNLIST/USBBS.LST", list_file);
  // A telnet-aware client in binary mode, as file transfers need.
  client->Type(Iac(kDo, kEcho) + Iac(kDo, kSuppressGoAhead) + Iac(kDo, kBinary) + Iac(kWill, kBinary));
  ASSERT_TRUE(client->WaitFor("Command? "));
  client->Type("D\r");
  ASSERT_TRUE(client->WaitFor("Enter # of list to download, (L)ist, (Q)uit? "));
  client->Type("1\r");
  ASSERT_TRUE(client->WaitFor("Select protocol or (A)bort download? "));
  client->Type("Z\r");
  ASSERT_TRUE(client->WaitFor("Begin transfer now (CTRL X (Several times) to abort)\r\n"));
  testing::TempDir inbox;
  EXPECT_EQ(testing::ReceiveWithRz(*client, inbox.path(), 60), 0);
  EXPECT_EQ(inbox.Read("USBBS.LST"), list_file);
  ASSERT_TRUE(client->WaitFor("Enter # of list to download, (L)ist, (Q)uit? ", 10));
  client->Type("Q\r");
  ASSERT_TRUE(client->WaitFor("Command? "));
  client->HangUp();
  EXPECT_EQ(door->WaitExit(5), 0);
  EXPECT_NE(board.Read("VINTA.LOG").find(" Dropped Carrier "), std::string::npos);
}

// DOOR32.SYS comm type 2: the board hands the door its caller's telnet socket as an
// inherited descriptor, which the drop file names; standard input and output are
// elsewhere.
TEST(DoorOnInheritedSocket, TheSocketThatDoor32SysNamesIsTheCallersLine) {
  testing::TempDir board;
  testing::SocketPair sockets;
  // Inherited by the door, as a board's socket is: a copy without close-on-exec.
  const int inherited = fcntl(sockets.door, F_DUPFD, 10);
  ASSERT_GE(inherited, 10);
  testing::Door32Caller caller;
  caller.comm_type = "2";
  caller.handle = std::to_string(inherited);
  board.Write("VINTA1.DEF", testing::NodeConfigLine(7));
  board.Write("BOARD/DOOR32.SYS", testing::Door32SysFile(caller));
  board.Write("VINTA.MEN", "The menu\r\n");
  DoorProcess door(VINTA_BINARY, {"1"}, board.path(), {"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=none"});
  close(inherited);
  close(sockets.door);
  SocketPeer client(sockets.peer);
  ASSERT_TRUE(client.WaitFor(Iac(kWill, kEcho)));
  ASSERT_TRUE(client.WaitFor("Command? "));
  client.Type("Q\r\0");
  ASSERT_TRUE(client.WaitFor("Returning you to Test Board...."));
  EXPECT_EQ(door.WaitExit(5), 0);
}

// A socket bound to a port of 127.0.0.1 and listening, as a board's own listener is;
// inherited by the door.
int InheritedListener() {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 1) != 0)
    return -1;
  return listener;
}

// A descriptor that the door gets from us: a copy without close-on-exec above the
// numbers that the door's own descriptors take.
int Inherited(int descriptor) {
  const int copy = fcntl(descriptor, F_DUPFD, 20);
  close(descriptor);
  return copy;
}

// A descriptor that the door itself will not inherit from this process.
bool NotPassedOn(int descriptor) {
  const int flags = fcntl(descriptor, F_GETFD);
  return flags == -1 || (flags & FD_CLOEXEC) != 0;
}

// Whatever the drop file names as the caller's socket, the door uses nothing but a
// connected stream socket that it was started with, and says at once why not.
TEST(DoorOnInheritedSocket, AHandleThatIsNoConnectedStreamSocketEndsTheStartAndSaysWhy) {
  testing::TempDir board;
  board.Write("VINTA1.DEF", testing::NodeConfigLine(7));
  board.Write("VINTA.MEN", "The menu\r\n");
  const std::string kept = "the board's own file\r\n";
  struct Case {
    const char* what;
    int handle;
    std::string problem;
  };
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  close(pipe_ends[1]);
  int datagram_ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_DGRAM, 0, datagram_ends), 0);
  close(datagram_ends[1]);
  const int listener = Inherited(InheritedListener());
  const int pipe_end = Inherited(pipe_ends[0]);
  const int datagram = Inherited(datagram_ends[0]);
  const int file = Inherited(open(board.Write("KEPT.TXT", kept).c_str(), O_RDWR));
  const int unconnected = Inherited(socket(AF_UNIX, SOCK_STREAM, 0));
  ASSERT_TRUE(listener >= 0 && pipe_end >= 0 && datagram >= 0 && file >= 0 && unconnected >= 0);
  std::vector<Case> cases = {
      {"a listening socket", listener, " is a listening socket, not a connection"},
      {"a pipe", pipe_end, " is a pipe, not a socket"},
      {"a datagram socket", datagram, " is not a stream socket"},
      {"a file opened for reading and writing", file, " is a file, not a socket"},
      {"a socket that is not connected", unconnected, " is not connected: Transport endpoint is not connected"},
      {"a number that the board did not pass", 200, " was not passed to the door"},
  };
  // With nothing passed, the lowest numbers are the door's own (its signal pipe first).
  if (NotPassedOn(3) && NotPassedOn(4)) cases.push_back({"one of the door's own descriptors", 4, " was not passed to the door"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Door32Caller caller;
    caller.handle = std::to_string(c.handle);
    board.Write("BOARD/DOOR32.SYS", testing::Door32SysFile(caller));
    board.Write("VINTA.LOG", "");
    DoorProcess::Streams streams;
    streams.stderr_file = board.Path("STDERR");
    DoorProcess door(VINTA_BINARY, {"1"}, board.path(), {"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=none"},
                     streams);
    EXPECT_EQ(door.WaitExit(10), 0);
    EXPECT_EQ(board.Read("STDERR"), "bbsvinta: node 1: cannot open the caller's line telnet socket: handle " +
                                        std::to_string(c.handle) + c.problem + "\n");
    EXPECT_NE(board.Read("VINTA.LOG").find(" Error 68 / 41000 ("), std::string::npos) << board.Read("VINTA.LOG");
  }
  EXPECT_EQ(board.Read("KEPT.TXT"), kept);
  for (int descriptor : {listener, pipe_end, datagram, file, unconnected}) close(descriptor);
}

// A board that relays its caller itself writes comm type 2 and handle -1, and names
// the port to connect to on the door's command line. Without that line the caller
// is on no serial port, whatever COM1 is on this machine: the start ends at once.
TEST(DoorOnInheritedSocket, ATelnetCallerWithoutASocketIsNeverLookedForOnASerialPort) {
  testing::TempDir board;
  testing::PseudoTerminal com1;
  testing::Door32Caller caller;
  caller.handle = "-1";
  board.Write("VINTA1.DEF", testing::NodeConfigLine(7));
  board.Write("BOARD/DOOR32.SYS", testing::Door32SysFile(caller));
  board.Write("VINTA.MEN", "The menu\r\n");
  board.Write("VINTA.LOG", "");
  DoorProcess::Streams streams;
  streams.stderr_file = board.Path("STDERR");
  DoorProcess door(VINTA_BINARY, {"1"}, board.path(),
                   {"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=none", "VINTA_COM1=" + com1.device()}, streams);
  EXPECT_EQ(door.WaitExit(10), 0);
  EXPECT_EQ(board.Read("STDERR"),
            "bbsvinta: node 1: no line to the caller: C:\\BOARD\\DOOR32.SYS names a telnet caller (comm "
            "type 2) but no socket (handle -1), and no line is named (--line, VINTA_LINE)\n");
  EXPECT_NE(board.Read("VINTA.LOG").find(" Error 68 / 41000 ("), std::string::npos) << board.Read("VINTA.LOG");
  com1.Drain(0.2);
  EXPECT_EQ(com1.received(), "") << "nothing went out on the serial port";
}

}  // namespace
}  // namespace vinta
