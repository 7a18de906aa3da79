// The door as bbsvinta@.service runs it, with the unit's own command line, user and
// sandbox played without systemd (support/service_sandbox.sh): a telnet caller on
// a TCP socket is served, downloads with sz, is seen by --nodes and --watch, and
// connects to a listed board, while everything but the board and the run
// directory is read-only.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "support/board_lists.h"
#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/local_user.h"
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

constexpr char kUnshare[] = "/usr/bin/unshare";
constexpr char kSetpriv[] = "/usr/bin/setpriv";
constexpr char kSz[] = "/usr/bin/sz";

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A caller's connection to the port on 127.0.0.1, -1 when it is refused.
int ConnectTcp(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const int caller = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connect(caller, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return caller;
  close(caller);
  return -1;
}

// The value of the unit's last line for key, "" when it has none.
std::string Setting(const std::string& unit, const std::string& key) {
  std::istringstream lines(unit);
  std::string line, value;
  while (std::getline(lines, line))
    if (line.rfind(key + "=", 0) == 0) value = line.substr(key.size() + 1);
  return value;
}

// The unit with the given settings in place of its own (each key's lines, whole) and
// the program at its path. Without std::regex, whose code g++ 12 warns about.
std::string UnitHere(const std::string& unit, const std::string& program,
                     const std::vector<std::pair<std::string, std::string>>& settings) {
  std::istringstream lines(unit);
  std::string line, here;
  const std::string bindir = "@VINTA_BINDIR@/bbsvinta";
  while (std::getline(lines, line)) {
    for (const auto& [key, value] : settings)
      if (line.rfind(key + "=", 0) == 0) line = key + "=" + value;
    if (const std::size_t at = line.find(bindir); at != std::string::npos) line.replace(at, bindir.size(), program);
    here += line + "\n";
  }
  return here;
}

class HardenedService : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to play the unit's sandbox and user";
    for (const char* program : {kUnshare, kSetpriv, kSz})
      if (access(program, X_OK) != 0) GTEST_SKIP() << program << " is not installed";
    unit = ReadWhole(std::string(VINTA_SOURCE_DIR) + "/packaging/systemd/bbsvinta@.service.in");
    // The unit's user where the package has made it, else a local user of the tests.
    user_name = Setting(unit, "User");
    user = testing::FindLocalUser(user_name);
    if (!user) user = testing::FindLocalUser(user_name = "vinta-sysop");
    if (!user) GTEST_SKIP() << "needs the user " << Setting(unit, "User") << " or vinta-sysop";
    // A copy in the directory that stays in place under PrivateTmp=: the build may be
    // under /tmp itself, which the sandbox hides.
    const std::string binary = programs.Path("bbsvinta");
    std::filesystem::copy_file(VINTA_BINARY, binary, std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(chmod(programs.path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(binary.c_str(), 0755), 0);
    const std::string unit_here =
        UnitHere(unit, binary, {{"User", user_name}, {"Group", std::to_string(user->gid)}});
    programs.Write("bbsvinta@.service", unit_here);
    WriteBoard();
  }

  void WriteBoard() {
    testing::WriteInternetListBoard(
        board, testing::InternetRecord("Echo Board", "127.0.0.1:" + std::to_string(listed.port())));
    testing::Door32Caller guest;
    guest.real_name = "Guest Caller";
    board.Write("DOOR32.SYS", testing::Door32SysFile(guest));
    board.Write("VINTA.DWN", "USBBS.LST   The national list\r\n");
    board.Write("VINTA.PRO", "Z  Zmodem\r\nsz -q\r\n\r\n");
    std::mt19937 random(7);
    for (int n = 0; n < 20000; ++n) list_file += static_cast<char>(random() & 0xFF);
    board.Write("DOWNLIST/USBBS.LST", list_file);
    for (const std::string& path : {board.path(), board.Path("DOWNLIST"), board.Path("LIST"), board.Path("BOARD")})
      ASSERT_EQ(chown(path.c_str(), user->uid, user->gid), 0) << path;
    ASSERT_EQ(chown(run.path().c_str(), user->uid, user->gid), 0);
    ASSERT_EQ(chmod(run.path().c_str(), 0700), 0);
  }

  // One door of the unit for a caller who has just connected to the port.
  void Connect() {
    testing::TcpListener port;
    const int client = ConnectTcp(port.port());
    ASSERT_GE(client, 0);
    const int accepted = port.Accept(10);
    ASSERT_GE(accepted, 0);
    door = std::make_unique<DoorProcess>(
        kUnshare,
        std::vector<std::string>{"--mount", "--propagation", "private", "/bin/sh",
                                 std::string(VINTA_SOURCE_DIR) + "/tests/support/service_sandbox.sh",
                                 programs.Path("bbsvinta@.service"), board.path(), run.path(), programs.path(),
                                 "VINTA_CONNECT=any"},
        "/", std::vector<std::string>{},
        DoorProcess::Streams{.stdio_descriptor = accepted, .stderr_file = programs.Path("STDERR")});
    close(accepted);
    caller = std::make_unique<SocketPeer>(client);
    caller->Type(Iac(kDo, kEcho) + Iac(kDo, kSuppressGoAhead) + Iac(kDo, kBinary) + Iac(kWill, kBinary));
  }

  // Each step's prompt, and the caller's answer to it.
  void Answer(const std::vector<std::pair<std::string, std::string>>& steps) {
    for (const auto& [prompt, answer] : steps) {
      ASSERT_TRUE(caller->WaitFor(prompt, 10)) << prompt << "\n"
                                               << caller->received() << ReadWhole(programs.Path("STDERR"));
      caller->Type(answer);
    }
  }

  std::string unit;
  std::string user_name;
  std::optional<testing::LocalUser> user;
  testing::TempDir programs;
  testing::TempDir board;
  testing::TempDir run;
  testing::TcpListener listed;
  std::string list_file;
  std::unique_ptr<DoorProcess> door;
  std::unique_ptr<SocketPeer> caller;
};

TEST_F(HardenedService, ServesDownloadsIsWatchedAndConnectsToAListedBoard) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_TRUE(caller->WaitFor("Command? ", 10)) << caller->received() << ReadWhole(programs.Path("STDERR"));

  // Root sees the node from outside, through the run directory the unit names.
  programs.Write("NODES", "");
  DoorProcess list(VINTA_BINARY, {"--board", board.path(), "--nodes"}, "/", {"VINTA_RUN_DIR=" + run.path()},
                   programs.Path("NODES"));
  EXPECT_EQ(list.WaitExit(10), 0);
  EXPECT_NE(ReadWhole(programs.Path("NODES")).find("\n1     Guest Caller"), std::string::npos)
      << ReadWhole(programs.Path("NODES"));
  testing::PseudoTerminal sysop;
  sysop.SetWindowSize(26, 80);
  DoorProcess watcher(VINTA_BINARY, {"--board", board.path(), "--watch", "1"}, "/", {"VINTA_RUN_DIR=" + run.path()},
                      sysop.device());
  ASSERT_TRUE(sysop.WaitFor("Ctrl-] detaches", 10)) << sysop.received();
  sysop.Type("\x1d");
  EXPECT_TRUE(sysop.WaitFor("Detached from node 1"));
  EXPECT_EQ(watcher.WaitExit(5), 0);

  // A ZMODEM download through sz, which the door runs inside the sandbox.
  caller->Type("D\r");
  Answer({{"Enter # of list to download, (L)ist, (Q)uit? ", "1\r"}, {"Select protocol or (A)bort download? ", "Z\r"}});
  ASSERT_TRUE(caller->WaitFor("Begin transfer now (CTRL X (Several times) to abort)\r\n"));
  testing::TempDir inbox;
  EXPECT_EQ(testing::ReceiveWithRz(*caller, inbox.path(), 60), 0);
  EXPECT_EQ(inbox.Read("USBBS.LST"), list_file);

  // The listed board on 127.0.0.1 takes the door's call and says hello.
  Answer({{"Enter # of list to download, (L)ist, (Q)uit? ", "Q\r"},
          {"Command? ", "S\r"},
          {"Enter # of list", "1\r"},
          {"(Q)uit? ", "O\r"},
          {"Enter part of the board's name", "echo\r"},
          {"Enter # of board to connect to", "1\r"}});
  const int accepted = listed.Accept(10);
  ASSERT_GE(accepted, 0) << caller->received();
  SocketPeer remote(accepted);
  remote.Type("Welcome to the Echo Board\r\n");
  EXPECT_TRUE(caller->WaitFor("Welcome to the Echo Board")) << caller->received();
  remote.HangUp();
  Answer({{"(Q)uit? ", "Q\r"}, {"Command? ", "Q\r"}});
  EXPECT_TRUE(caller->WaitFor("Returning you to"));
  EXPECT_EQ(door->WaitExit(10), 0);

  // The log the door made is the board user's, and closed to others by the unit's UMask.
  struct stat log {};
  ASSERT_EQ(stat(board.Path("VINTA.LOG").c_str(), &log), 0);
  EXPECT_EQ(log.st_uid, user->uid);
  EXPECT_EQ(log.st_mode & 07777, 0640u);
  EXPECT_NE(board.Read("VINTA.LOG").find("Downloaded"), std::string::npos) << board.Read("VINTA.LOG");
  EXPECT_EQ(ReadWhole(programs.Path("STDERR")).find("bbsvinta"), std::string::npos) << "the door had nothing to tell";
}

}  // namespace
}  // namespace vinta
