// The door under Debian's openbsd-inetd, from one line of inetd.conf that no shell
// reads: each connection a door of its own, the doors sharing a range of nodes.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

#include "support/board_lists.h"
#include "support/child_process.h"
#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/numbered_drop_files.h"
#include "support/socket_peer.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

// Both tests look for this path with access() first, so a machine without the package skips them
// instead of failing.
constexpr char kInetd[] = "/usr/sbin/inetd";

// A connection to the port on 127.0.0.1 once something listens there, -1 when
// nothing does within the time.
int ConnectOnceListening(int port, double timeout_seconds) {
  // The deadline is taken from a monotonic clock, so a change of the system time neither shortens
  // nor prolongs the wait.
  const double until = testing::MonotonicSeconds() + timeout_seconds;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The condition stands at the end, so one attempt is made even with a time-out of zero. Each
  // attempt takes a new socket, because the state of a socket after a failed connect is
  // unspecified. The descriptor returned is still open and belongs to whoever called.
  do {
    const int caller = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connect(caller, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return caller;
    close(caller);
    usleep(20000);
  } while (testing::MonotonicSeconds() < until);
  return -1;
}

// The first two callers stay connected at their prompts while the third calls, so the range 1-2
// has no node left for him. Only node 1 gets a setup file, yet the second caller has to be served
// on node 2.
TEST(UnderInetd, TwoCallersGetNodesOneAndTwoAndAThirdTheBusyNotice) {
  if (access(kInetd, X_OK) != 0) GTEST_SKIP() << "openbsd-inetd is not installed";
  testing::TempDir board;
  board.Write("VINTA1.DEF", testing::NodeConfigLine(2));
  board.Write("VINTA.MEN", "The menu\r\n");
  testing::Door32Caller guest;
  guest.real_name = "Guest Caller";
  board.Write("DOOR32.SYS", testing::Door32SysFile(guest));
  // The temporary listener lives only to the end of this statement. It yields a port number that
  // inetd can then bind itself.
  const int port = testing::TcpListener().port();
  const std::string user = getpwuid(geteuid())->pw_name;
  // The fields are address and port, socket type, protocol, wait mode, user, program, and then the
  // program's arguments starting with argv[0]. That is why "bbsvinta" follows the binary's path.
  // With "nowait", inetd accepts each connection itself and starts one door for it.
  board.Write("inetd.conf", "127.0.0.1:" + std::to_string(port) + " stream tcp nowait " + user + " " + VINTA_BINARY +
                                " bbsvinta --board " + board.path() + " --line telnet --node 1-2 --drop-file " +
                                board.Path("DOOR32.SYS") + "\n");
  // -d keeps inetd in the foreground, for the test to end it.
  testing::DoorProcess inetd(kInetd, {"-d", board.Path("inetd.conf")}, board.path(), {},
                             testing::DoorProcess::Streams{.stderr_file = board.Path("inetd.log")});
  // The peers are kept outside the loop so that both nodes stay occupied until the test types Q.
  std::unique_ptr<testing::SocketPeer> callers[3];
  for (int i = 0; i < 2; ++i) {
    const int connection = ConnectOnceListening(port, 10);
    ASSERT_GE(connection, 0) << board.Read("inetd.log");
    callers[i] = std::make_unique<testing::SocketPeer>(connection);
    // Waiting for the prompt before the next call makes sure that node 1 is already taken when the
    // second caller arrives.
    ASSERT_TRUE(callers[i]->WaitFor("Command? ", 10)) << callers[i]->received() << board.Read("inetd.log");
  }
  board.Write("NODES", "");
  testing::DoorProcess list(VINTA_BINARY, {"--board", board.path(), "--nodes"}, board.path(), {"VINTA_RUN_DIR="},
                            board.Path("NODES"));
  EXPECT_EQ(list.WaitExit(10), 0);
  // The newline before the number ties it to the start of a row, so a digit elsewhere in the list
  // cannot match.
  EXPECT_NE(board.Read("NODES").find("\n1     Guest Caller"), std::string::npos) << board.Read("NODES");
  EXPECT_NE(board.Read("NODES").find("\n2     Guest Caller"), std::string::npos) << board.Read("NODES");
  callers[2] = std::make_unique<testing::SocketPeer>(ConnectOnceListening(port, 10));
  EXPECT_TRUE(callers[2]->WaitFor("All nodes of this door are in use - please call again later.", 10))
      << callers[2]->received();
  for (int i = 0; i < 2; ++i) {
    // The length is given because the text contains a NUL, at which a plain literal would end.
    // Telnet sends a bare carriage return as CR NUL.
    callers[i]->Type(std::string("Q\r\0", 3));
    EXPECT_TRUE(callers[i]->WaitFor("Returning you to")) << callers[i]->received();
  }
  EXPECT_EQ(board.Read("VINTA.ERR"), "") << "nothing went wrong";
}

// inetd hands the door no environment: the options of its line settle what the
// variables would, and --run-dir wins over VINTA_RUN_DIR for --nodes too.
TEST(UnderInetd, TheOptionsOfItsLineSettleWhatTheVariablesWould) {
  if (access(kInetd, X_OK) != 0) GTEST_SKIP() << "openbsd-inetd is not installed";
  testing::TempDir board;
  // A directory apart from the board, so that finding the door's entry there depends on --run-dir.
  testing::TempDir run;
  testing::WriteInternetListBoard(board, testing::InternetRecord("Echo Board", "127.0.0.1:1"));
  // Byte C4 is the horizontal line of code page 437. With --charset utf8 it must reach the caller
  // as U+2500, the bytes E2 94 80 awaited below.
  board.Write("VINTA.MEN", "The menu \xC4\r\n");
  const int port = testing::TcpListener().port();
  const std::string user = getpwuid(geteuid())->pw_name;
  board.Write("inetd.conf", "127.0.0.1:" + std::to_string(port) + " stream tcp nowait " + user + " " + VINTA_BINARY +
                                " bbsvinta --board " + board.path() + " --line telnet --connect any --charset utf8" +
                                " --run-dir " + run.path() + "\n");
  testing::DoorProcess inetd(kInetd, {"-d", board.Path("inetd.conf")}, board.path(), {},
                             testing::DoorProcess::Streams{.stderr_file = board.Path("inetd.log")});
  const int connection = ConnectOnceListening(port, 10);
  ASSERT_GE(connection, 0) << board.Read("inetd.log");
  testing::SocketPeer caller(connection);
  ASSERT_TRUE(caller.WaitFor("The menu \xE2\x94\x80", 10)) << caller.received() << board.Read("inetd.log");
  ASSERT_TRUE(caller.WaitFor("Command? ")) << caller.received();
  board.Write("NODES", "");
  // The variable points to a different directory than the option. The caller can be listed only if
  // the option wins.
  testing::DoorProcess list(VINTA_BINARY, {"--board", board.path(), "--run-dir", run.path(), "--nodes"},
                            board.path(), {"VINTA_RUN_DIR=" + board.Path("elsewhere")}, board.Path("NODES"));
  EXPECT_EQ(list.WaitExit(10), 0);
  EXPECT_NE(board.Read("NODES").find("\n1     John Smith"), std::string::npos) << board.Read("NODES");
  EXPECT_NE(board.Read("NODES").find("  menu            127.0.0.1:"), std::string::npos) << "the caller's address";
  caller.Type("S\r");
  // Each pair waits for the marker and then types the answer. An empty answer types nothing, so
  // "(O)pen a connection," is only awaited before "(Q)uit? " gets its Q.
  for (const auto& [marker, answer] : std::vector<std::pair<std::string, std::string>>{
           {"Enter # of list", "1\r"}, {"(O)pen a connection,", ""}, {"(Q)uit? ", "Q\r"},
           {"Command? ", "Q\r"}, {"Returning you to", ""}}) {
    ASSERT_TRUE(caller.WaitFor(marker)) << marker << caller.received();
    caller.Type(answer);
  }
  EXPECT_EQ(board.Read("VINTA.ERR"), "") << "nothing went wrong";
}

}  // namespace
}  // namespace vinta
