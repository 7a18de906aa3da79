// The real door on a telnet socket connects its caller to a board of an internet
// list: the test is both the caller's telnet client and the listed board, a
// telnet server on 127.0.0.1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "support/board_lists.h"
#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/socket_peer.h"
#include "support/telnet_client.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

using testing::DoorProcess;
using testing::SocketPeer;

using testing::Iac;
using namespace testing::telnet_bytes;
// Three Ctrl-X bytes in a row, the keys that take the caller from the board back to the door.
const std::string kEscape(3, '\x18');

// Whether the door's resident set tells what it keeps: a sanitizer's quarantine
// keeps the memory it freed resident too.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentSetTells = false;
#else
constexpr bool kResidentSetTells = true;
#endif

// The door's resident set in kB, from /proc.
long ResidentKilobytes(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  // The label is six characters long; from "VmRSS:   5120 kB" stol skips the blanks and stops at
  // the unit, giving 5120.
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  // No such line was found, for example because the process is gone; a real size is above 0.
  return -1;
}

// A board that asks about option after option and never reads the answers: the
// door's socket toward it is soon full, and so is the door's backlog for it.
class NegotiatingBoard {
 public:
  explicit NegotiatingBoard(int socket) : socket_(socket), thread_([this] { Negotiate(); }) {}
  ~NegotiatingBoard() {
    // The flag has to be set before the join, or the loop would not end. The thread sees it within
    // about 50 ms, since its poll times out and its send does not block.
    stop_ = true;
    thread_.join();
  }
  // The thread holds this object's address, so a copy could not take it over.
  NegotiatingBoard(const NegotiatingBoard&) = delete;
  NegotiatingBoard& operator=(const NegotiatingBoard&) = delete;

 private:
  void Negotiate() {
    std::string requests;
    // Makes 210 requests, DO for even options and WILL for odd ones: 40 gives DO 40, 41 gives WILL
    // 41.
    for (int option = 40; option < 250; ++option)
      requests += Iac(option % 2 == 0 ? kDo : kWill, static_cast<char>(option));
    std::size_t at = 0;
    while (!stop_) {
      pollfd room{socket_, POLLOUT, 0};
      // A full socket ends in the timeout, and the loop then looks at stop_ again instead of
      // waiting for room for good.
      if (poll(&room, 1, 50) <= 0) continue;
      // MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE would
      // kill the test process.
      const ssize_t sent = send(socket_, requests.data() + at, requests.size() - at, MSG_DONTWAIT | MSG_NOSIGNAL);
      if (sent < 0 && errno != EAGAIN) return;
      // A send may stop in the middle of a request. The next one goes on from that byte, so the
      // stream stays well formed, and after the last byte the position wraps to 0.
      if (sent > 0) at = (at + static_cast<std::size_t>(sent)) % requests.size();
    }
  }

  // Borrowed from the SocketPeer, which closes it; it must stay open until the destructor has
  // joined the thread.
  int socket_;
  std::atomic<bool> stop_{false};
  // Declared last: members are initialised in this order, so the thread starts with socket_ and
  // stop_ ready.
  std::thread thread_;
};

const std::string kKeysDropped =
    "*** BBSVINTA: the board takes none of your keys; press Ctrl-X three times in a\r\nrow to come back ***";

// Runs the door as a child process with the test at both of its ends. A test calls Start, then
// ChooseEchoBoard, then Answer if the call is to go through; caller exists only after Start and
// remote only after Answer.
class DoorConnects : public ::testing::Test {
 protected:
  void Start(const std::string& reach, const std::string& address, const std::string& charset = "cp437") {
    testing::WriteInternetListBoard(
        board, testing::InternetRecord("Other", "bbs.other:23") + testing::InternetRecord("Echo Board", address));
    testing::SocketPair sockets;
    door = std::make_unique<DoorProcess>(
        VINTA_BINARY, std::vector<std::string>{"1"}, board.path(),
        std::vector<std::string>{"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=none", "VINTA_LINE=telnet",
                                 "VINTA_CHARSET=" + charset, "VINTA_CONNECT=" + reach},
        DoorProcess::Streams{.stdio_descriptor = sockets.door});
    // The child has its own copy of this end. Left open here, it would keep the caller's side from
    // seeing the line close when the door exits.
    close(sockets.door);
    caller = std::make_unique<SocketPeer>(sockets.peer);
    // Binary is both asked for and offered, so that either direction can carry all 256 byte
    // values.
    caller->Type(Iac(kDo, kEcho) + Iac(kDo, '\x03') + Iac(kDo, kBinary) + Iac(kWill, kBinary));
  }

  // From the main menu to the choice of the Echo Board.
  void ChooseEchoBoard() {
    // Each answer is typed only after its prompt has come; an empty answer just checks that the
    // text is there. Echo Board is second in the list but is number 1 among the matches for
    // "echo".
    for (const auto& [marker, answer] :
         std::vector<std::pair<std::string, std::string>>{{"Command? ", "S\r"},
                                                          {"Enter # of list", "1\r"},
                                                          {"(O)pen a connection,", ""},
                                                          {"(Q)uit? ", "O\r"},
                                                          {"Enter part of the board's name", "echo\r"},
                                                          {"Enter # of board to connect to", "1\r"}}) {
      ASSERT_TRUE(caller->WaitFor(marker)) << marker;
      if (!answer.empty()) caller->Type(answer);
    }
    ASSERT_TRUE(caller->WaitFor("press Ctrl-X three times in a row"));
  }

  // The listed board takes the door's call.
  void Answer() {
    const int accepted = listener.Accept(10);
    ASSERT_GE(accepted, 0);
    remote = std::make_unique<SocketPeer>(accepted);
  }

  void QuitAtTheSearchMenu() {
    ASSERT_TRUE(caller->WaitFor("(Q)uit? "));
    caller->Type("Q\r");
    ASSERT_TRUE(caller->WaitFor("Command? "));
    caller->Type("Q\r");
    ASSERT_TRUE(caller->WaitFor("Returning you to Test Board...."));
    EXPECT_EQ(door->WaitExit(5), 0);
  }

  // The caller types at a board that reads nothing until the door tells him that
  // his keys go nowhere: it read them, though the board took none.
  bool CallerFindsTheBoardDeaf() {
    // Gives up after 200 keys with a wait of 0.05 s each, about 10 seconds in all.
    for (int key = 0; key < 200; ++key) {
      caller->Type("x");
      if (caller->WaitFor(kKeysDropped, 0.05)) return true;
    }
    return false;
  }

  std::string Address() const { return "127.0.0.1:" + std::to_string(listener.port()); }

  // Members are destroyed from the last to the first, so the door process is gone before the
  // directory it works in is removed.
  testing::TempDir board;
  testing::TcpListener listener;
  std::unique_ptr<DoorProcess> door;
  std::unique_ptr<SocketPeer> caller;
  std::unique_ptr<SocketPeer> remote;
};

TEST_F(DoorConnects, TheCallerTalksToTheBoardAndItsClosingBringsHimBack) {
  Start("any", Address());
  ChooseEchoBoard();
  Answer();
  // The board negotiates as a telnet server does.
  remote->Type(Iac(kDo, kTerminalType) + Iac(kDo, kWindowSize) + Iac(kWill, kEcho) + Iac(kSb, kTerminalType) + "\x01" +
               std::string{kIac, kSe} + "Welcome to Echo\r\nName? ");
  // Two 16-bit numbers, high byte first: 0x0050 is 80 columns and 0x0019 is 25 rows. The length 4
  // is needed because the literal contains NUL bytes.
  ASSERT_TRUE(remote->WaitFor(std::string{kIac, kSb, kWindowSize} + std::string("\0\x50\0\x19", 4)));
  ASSERT_TRUE(remote->WaitFor(std::string{kIac, kSb, kTerminalType, '\0'} + "ANSI" + std::string{kIac, kSe}));
  ASSERT_TRUE(caller->WaitFor("Welcome to Echo\r\nName? "));
  EXPECT_EQ(caller->Unconsumed().find('\xfd'), std::string::npos) << "the board's commands stay with the door";
  caller->Type("JOHN\r");
  ASSERT_TRUE(remote->WaitFor("JOHN\r"));
  board.Write("NODES", "");
  // A second run of the program lists the nodes while the call is still up; it has to finish
  // before the board hangs up below, or there would be no connection to list.
  DoorProcess list(VINTA_BINARY, {"--board", board.path(), "--nodes"}, board.path(), {"VINTA_RUN_DIR="},
                   board.Path("NODES"));
  EXPECT_EQ(list.WaitExit(10), 0);
  EXPECT_NE(board.Read("NODES").find("connected: Echo Board"), std::string::npos) << board.Read("NODES");
  remote->Type("Hello JOHN\r\n");
  ASSERT_TRUE(caller->WaitFor("Hello JOHN\r\n"));
  remote->HangUp();
  ASSERT_TRUE(
      caller->WaitFor("Echo Board closed the connection. You are back in BBSVINTA, at the list's\r\nsearch menu."));
  ASSERT_TRUE(caller->WaitFor("Search this list by"));
  QuitAtTheSearchMenu();
  const std::string log = board.Read("VINTA.LOG");
  EXPECT_NE(log.find(" Connected " + Address()), std::string::npos) << log;
}

TEST_F(DoorConnects, EveryByteOfTheBoardReachesACp437CallerAsSent) {
  Start("any", Address());
  ChooseEchoBoard();
  Answer();
  remote->Type(Iac(kWill, kBinary) + Iac(kDo, kBinary));
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
  // Follows byte 255, the telnet command byte, and so shows that its doubling did not swallow what
  // comes next.
  every_byte += "END";
  remote->Type(testing::TelnetEscaped(every_byte));
  // The caller's telnet line doubles 255 again, as for the door's own bytes.
  ASSERT_TRUE(caller->WaitFor(testing::TelnetEscaped(every_byte)));
  // The literal is split because a hex escape takes every hex digit that follows: "\x18a" would be
  // read as one number.
  caller->Type(
      "\x18"
      "a\x18\x18"
      "b");
  ASSERT_TRUE(
      remote->WaitFor("\x18"
                      "a\x18\x18"
                      "b"))
      << "Ctrl-X but once or twice is the board's";
  caller->Type(kEscape);
  ASSERT_TRUE(caller->WaitFor("You are back in BBSVINTA, at the list's search menu."));
  // The single and double Ctrl-X sent before were already consumed by the wait above, so any found
  // now would come from the escape.
  EXPECT_FALSE(remote->WaitFor("\x18", 0.5)) << "the escape is the door's, not the board's";
  QuitAtTheSearchMenu();
}

TEST_F(DoorConnects, AZmodemDownloadFromTheBoardArrivesWhole) {
  Start("any", Address());
  ChooseEchoBoard();
  Answer();
  std::string file;
  // The fixed seed gives the same file on every run.
  std::mt19937 random(25);
  for (int n = 0; n < 60000; ++n) file += static_cast<char>(random() & 0xFF);
  // The tail holds the awkward bytes: a run of 255, which telnet doubles, CR followed by NUL and
  // by LF, and three Ctrl-X, which coming from the board are data and not the escape.
  file += std::string(300, '\xff') + std::string("\r\0\r\n\x18\x18\x18\r", 8);
  const std::string path = board.Write("OUTBOX/BOARD.ZIP", file);
  remote->Type(Iac(kWill, kBinary) + Iac(kDo, kBinary));
  int sent = -1;
  // Sender and receiver answer each other, so both have to run at once; sent is read only after
  // the join.
  std::thread sender([&] { sent = testing::SendWithSz(*remote, path, 60); });
  testing::TempDir inbox;
  // EXPECT and not ASSERT: returning here would destroy a thread not yet joined, which terminates
  // the program.
  EXPECT_EQ(testing::ReceiveWithRz(*caller, inbox.path(), 60), 0);
  sender.join();
  EXPECT_EQ(sent, 0);
  EXPECT_EQ(inbox.Read("BOARD.ZIP"), file);
  caller->Type(kEscape);
  QuitAtTheSearchMenu();
}

TEST_F(DoorConnects, AUtf8CallerSeesTheBoardsCp437Screen) {
  Start("any", Address(), "utf8");
  ChooseEchoBoard();
  Answer();
  // In code page 437 these three bytes are a double-line corner, line and corner, U+2554, U+2550
  // and U+2557.
  remote->Type("\xc9\xcd\xbb box");
  ASSERT_TRUE(caller->WaitFor("\u2554\u2550\u2557 box"));
  caller->Type(kEscape);
  QuitAtTheSearchMenu();
}

TEST_F(DoorConnects, ANameForThisHostIsRefusedUnderPublic) {
  Start("public", "localhost:" + std::to_string(listener.port()));
  ChooseEchoBoard();
  ASSERT_TRUE(
      caller->WaitFor("Sorry, no connection to Echo Board: localhost is not an address of the public\r\ninternet."));
  // The listener is open on the very port that was named, so an attempted call would have been
  // accepted here.
  EXPECT_EQ(listener.Accept(0.5), -1) << "no connection was tried";
  QuitAtTheSearchMenu();
}

TEST_F(DoorConnects, ABadSettingIsOffAndToldToTheSysop) {
  Start("yes", Address());
  ASSERT_TRUE(caller->WaitFor("Command? "));
  caller->Type("S\r");
  ASSERT_TRUE(caller->WaitFor("Enter # of list"));
  caller->Type("1\r");
  ASSERT_TRUE(caller->WaitFor("Search this list by"));
  ASSERT_TRUE(caller->WaitFor("(Q)uit? "));
  // Checked only after the menu's last prompt has arrived; earlier, the missing choice might just
  // not have been sent yet.
  EXPECT_EQ(caller->received().find("(O)pen"), std::string::npos);
  caller->Type("Q\r");
  ASSERT_TRUE(caller->WaitFor("Command? "));
  caller->Type("Q\r");
  ASSERT_TRUE(caller->WaitFor("Returning you to Test Board...."));
  EXPECT_EQ(door->WaitExit(5), 0);
  EXPECT_NE(board.Read("VINTA.ERR")
                .find("no caller is connected to a listed board: VINTA_CONNECT=yes is none of off, "
                      "public and any"),
            std::string::npos)
      << board.Read("VINTA.ERR");
}

TEST_F(DoorConnects, ARefusedConnectionIsToldInOneLine) {
  int port = 0;
  {
    // Lends a port number that was free a moment ago. The listener closes at the end of the block,
    // so the door's call finds nobody there.
    testing::TcpListener closed;
    port = closed.port();
  }
  Start("any", "127.0.0.1:" + std::to_string(port));
  ChooseEchoBoard();
  ASSERT_TRUE(caller->WaitFor("Sorry, no connection to Echo Board: the board refused the connection."));
  QuitAtTheSearchMenu();
}

// A board that floods while the caller reads nothing: the door reads no more of it
// than its caller's line takes, so the board soon has to stop, and the door's
// memory stays as it was.
TEST_F(DoorConnects, AFloodingBoardWaitsForASlowCaller) {
  Start("any", Address());
  ChooseEchoBoard();
  Answer();
  // Measured with the connection already up, so its fixed costs do not count as growth.
  const long before = ResidentKilobytes(door->pid());
  ASSERT_GT(before, 0);
  const int flags = fcntl(remote->fd(), F_GETFL);
  // A blocking send would hang once the door stops reading, and the loop could not notice the
  // standstill.
  ASSERT_EQ(fcntl(remote->fd(), F_SETFL, flags | O_NONBLOCK), 0);
  const std::string chunk(64 * 1024, 'x');
  constexpr long kUnbounded = 64L * 1024 * 1024;
  long flooded = 0;
  auto last_moved = std::chrono::steady_clock::now();
  // Ends after 2 seconds without a byte taken, the expected case, or at 64 MiB if nothing holds
  // the board back.
  while (flooded < kUnbounded && std::chrono::steady_clock::now() - last_moved < std::chrono::seconds(2)) {
    const ssize_t written = send(remote->fd(), chunk.data(), chunk.size(), MSG_NOSIGNAL);
    if (written > 0) {
      flooded += written;
      last_moved = std::chrono::steady_clock::now();
    } else {
      usleep(10000);
    }
  }
  // Socket buffers along the way take some data too, so the limit is a generous 32 MiB and not
  // zero.
  EXPECT_LT(flooded, kUnbounded / 2) << "the board was never held back";
  EXPECT_LT(ResidentKilobytes(door->pid()) - before, 4096) << "the door kept what it could not send";
  caller->HangUp();
  EXPECT_EQ(door->WaitExit(30), 0);
  EXPECT_NE(board.Read("VINTA.LOG").find(" Connected " + Address()), std::string::npos);
}

TEST_F(DoorConnects, TheEscapeBringsTheCallerBackFromABoardThatNeverReads) {
  Start("any", Address());
  ChooseEchoBoard();
  Answer();
  // Lives to the end of the test body, so its thread is joined before the fixture closes the
  // socket.
  NegotiatingBoard negotiating(remote->fd());
  ASSERT_TRUE(CallerFindsTheBoardDeaf());
  const long before = ResidentKilobytes(door->pid());
  // Far more than the bound below, so that keys kept would show.
  caller->Type(std::string(6 << 20, 'x'));
  if (kResidentSetTells) {
    EXPECT_LT(ResidentKilobytes(door->pid()) - before, 4096) << "the door kept the keys the board did not take";
  }
  // Queued behind 6 MiB of keys, so the door has to go on reading and dropping them to reach it.
  caller->Type(kEscape);
  ASSERT_TRUE(caller->WaitFor("You are back in BBSVINTA, at the list's search menu."));
  // The first and the last occurrence are the same one, so the notice came a single time.
  EXPECT_EQ(caller->received().find(kKeysDropped), caller->received().rfind(kKeysDropped)) << "he is told once";
  QuitAtTheSearchMenu();
}

TEST_F(DoorConnects, AHangUpEndsTheDoorAtABoardThatNeverReads) {
  Start("any", Address());
  ChooseEchoBoard();
  Answer();
  NegotiatingBoard negotiating(remote->fd());
  ASSERT_TRUE(CallerFindsTheBoardDeaf());
  // The door has unsent bytes for the board at this point and must not wait for them to go out
  // before it ends.
  caller->HangUp();
  EXPECT_EQ(door->WaitExit(10), 0);
  EXPECT_NE(board.Read("VINTA.LOG").find(" Connected " + Address()), std::string::npos);
}

}  // namespace
}  // namespace vinta
