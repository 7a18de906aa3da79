// The real door on a socket whose far end never reads: a client that keeps asking
// for an option the door refuses cannot hold the door in its answers, and a caller
// who stops reading in the middle of a relayed download cannot hold the node.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/numbered_drop_files.h"
#include "support/socket_peer.h"
#include "support/telnet_client.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

using testing::DoorProcess;

// Small enough that a few seconds of refusals would fill it many times over.
constexpr int kSmallBuffer = 4096;

void ShrinkSendBuffer(int fd) {
  ASSERT_EQ(setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kSmallBuffer, sizeof kSmallBuffer), 0);
}

// Sends IAC DO 5 (status, which the door refuses) for as long as it lives, as
// fast as the socket takes it, and reads nothing.
class NegotiationFlood {
 public:
  explicit NegotiationFlood(int fd) : fd_(fd), sender_([this] { Send(); }) {}
  ~NegotiationFlood() {
    stop_ = true;
    sender_.join();
  }

 private:
  void Send() {
    std::string requests;
    for (int n = 0; n < 1000; ++n) requests += "\xff\xfd\x05";
    while (!stop_) {
      pollfd watched{fd_, POLLOUT, 0};
      if (poll(&watched, 1, 100) <= 0) continue;
      if ((watched.revents & POLLOUT) == 0) return;  // the door has gone
      if (send(fd_, requests.data(), requests.size(), MSG_DONTWAIT | MSG_NOSIGNAL) < 0 && errno != EAGAIN) return;
    }
  }

  int fd_;
  std::atomic<bool> stop_ = false;
  std::thread sender_;
};

enum class LineKind { kTelnetOnStandardStreams, kInheritedSocket, kTcp };

// A door on a line of the given kind, and the far end of its socket.
struct DoorOnSocket {
  std::unique_ptr<DoorProcess> door;
  std::unique_ptr<testing::SocketPeer> peer;
};

std::vector<std::string> Environment(const testing::TempDir& board, const std::string& line) {
  std::vector<std::string> environment = {"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=none"};
  if (!line.empty()) environment.push_back("VINTA_LINE=" + line);
  return environment;
}

// The caller has minutes_left minutes on the board (0: the time limit comes at
// the first prompt); the door gives up on a silent caller after one idle minute.
DoorOnSocket StartDoor(LineKind kind, const testing::TempDir& board, int minutes_left) {
  std::string config = testing::NodeConfigLine(kind == LineKind::kInheritedSocket ? 7 : 2);
  config.replace(config.find(",3,"), 3, ",1,");
  board.Write("VINTA1.DEF", config);
  DoorOnSocket started;
  if (kind == LineKind::kTcp) {
    board.Write("BOARD/DORINFO1.DEF",
                testing::DorinfoFile("JOHN", "SMITH", "COM1", "19200 BAUD,N,8,1", "1", minutes_left));
    testing::TcpListener board_port(kSmallBuffer);
    started.door = std::make_unique<DoorProcess>(VINTA_BINARY, std::vector<std::string>{"1"}, board.path(),
                                                 Environment(board, "tcp:" + std::to_string(board_port.port())));
    started.peer = std::make_unique<testing::SocketPeer>(board_port.Accept(10));
    return started;
  }
  testing::SocketPair sockets;
  ShrinkSendBuffer(sockets.door);
  if (kind == LineKind::kTelnetOnStandardStreams) {
    board.Write("BOARD/DORINFO1.DEF",
                testing::DorinfoFile("JOHN", "SMITH", "COM1", "19200 BAUD,N,8,1", "1", minutes_left));
    started.door = std::make_unique<DoorProcess>(VINTA_BINARY, std::vector<std::string>{"1"}, board.path(),
                                                 Environment(board, "telnet"),
                                                 DoorProcess::Streams{.stdio_descriptor = sockets.door});
  } else {
    // Inherited as a board's socket is: a copy without close-on-exec, named by DOOR32.SYS.
    const int inherited = fcntl(sockets.door, F_DUPFD, 10);
    testing::Door32Caller caller;
    caller.handle = std::to_string(inherited);
    caller.minutes = std::to_string(minutes_left);
    board.Write("BOARD/DOOR32.SYS", testing::Door32SysFile(caller));
    started.door = std::make_unique<DoorProcess>(VINTA_BINARY, std::vector<std::string>{"1"}, board.path(),
                                                 Environment(board, ""));
    close(inherited);
  }
  close(sockets.door);
  started.peer = std::make_unique<testing::SocketPeer>(sockets.peer);
  return started;
}

const char* Name(LineKind kind) {
  switch (kind) {
    case LineKind::kTelnetOnStandardStreams: return "telnet on standard input/output";
    case LineKind::kInheritedSocket: return "DOOR32.SYS socket";
    case LineKind::kTcp: return "tcp:";
  }
  return "";
}

TEST(UnreadSocket, RefusalsTheClientNeverReadsCannotOutlastTheTimeLimit) {
  for (LineKind kind : {LineKind::kTelnetOnStandardStreams, LineKind::kInheritedSocket, LineKind::kTcp}) {
    SCOPED_TRACE(Name(kind));
    testing::TempDir board;
    board.Write("VINTA.MEN", "The menu\r\n");
    DoorOnSocket line = StartDoor(kind, board, 0);
    ASSERT_GE(line.peer->fd(), 0);
    NegotiationFlood flood(line.peer->fd());
    EXPECT_EQ(line.door->WaitExit(90), 0);
  }
}

TEST(UnreadSocket, ACallerWhoStopsReadingInADownloadIsHeldToTheIdleMinutes) {
  testing::TempDir board;
  board.Write("VINTA.MEN", "The menu\r\n");
  board.Write("VINTA.DWN", "USBBS.LST   The national list\r\n");
  board.Write("VINTA.PRO", "Z  Zmodem\r\nsz -q\r\n\r\n");
  // Many times what the sockets between sz and the caller hold, and within the
  // caller's 45 minutes.
  std::string list_file;
  std::mt19937 random(5);
  for (int n = 0; n < 2000000; ++n) list_file += static_cast<char>(random() & 0xFF);
  board.Write("DOWNLIST/USBBS.LST", list_file);
  DoorOnSocket line = StartDoor(LineKind::kTelnetOnStandardStreams, board, 45);
  testing::SocketPeer& client = *line.peer;
  // Echo, no go-ahead and binary both ways, as transfers need.
  client.Type(std::string("\xff\xfd\x01\xff\xfd\x03\xff\xfd\x00\xff\xfb\x00", 12));
  ASSERT_TRUE(client.WaitFor("Command? "));
  client.Type("D\r");
  ASSERT_TRUE(client.WaitFor("Enter # of list to download, (L)ist, (Q)uit? "));
  client.Type("1\r");
  ASSERT_TRUE(client.WaitFor("Select protocol or (A)bort download? "));
  client.Type("Z\r");
  ASSERT_TRUE(client.WaitFor("Begin transfer now (CTRL X (Several times) to abort)\r\n"));
  testing::TempDir inbox;
  ASSERT_EQ(testing::ReceiveWithRz(client, inbox.path(), 60, 256 * 1024), testing::kStoppedReading);
  // One idle minute for the transfer, then the session's own ending.
  EXPECT_EQ(line.door->WaitExit(150), 0);
  const std::string log = board.Read("VINTA.LOG");
  EXPECT_NE(log.find(" Incomplete USBBS.LST"), std::string::npos);
  EXPECT_NE(log.find(" Dropped Carrier "), std::string::npos) << "the caller took no last words either";
}

}  // namespace
}  // namespace vinta
