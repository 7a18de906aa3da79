// A door started as inetd starts it, on the caller's socket as its standard input,
// output and error, that cannot start: the caller is told so in one sentence that
// names no file, and the sysop finds why in the board's error file.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/numbered_drop_files.h"
#include "support/socket_peer.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

// What came on the connection until the far end closed it, or the time ran out.
std::string ReadToEnd(int fd, double timeout_seconds) {
  std::string received;
  pollfd readable{fd, POLLIN, 0};
  char buffer[4096];
  while (poll(&readable, 1, static_cast<int>(timeout_seconds * 1000)) > 0) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    received.append(buffer, static_cast<std::size_t>(got));
  }
  return received;
}

// A connection over loopback: the caller's end and the door's.
struct Connection {
  Connection() {
    caller = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(listener.port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(caller, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) caller = -1;
    door = listener.Accept(5);
  }
  ~Connection() {
    if (caller >= 0) close(caller);
  }
  testing::TcpListener listener;
  int caller = -1;
  int door = -1;
};

TEST(FailedStartOnTheCallersSocket, TellsTheCallerOneSentenceAndTheSysopWhy) {
  testing::TempDir board;
  board.Write("VINTA1.DEF", testing::NodeConfigLine(2));
  board.Write("DOOR32.SYS", testing::Door32SysFile({}));
  board.Write("RUNFILE", "a file where the run directory should be");
  ASSERT_EQ(mkdir(board.Path("DROPDIR").c_str(), 0700), 0);
  testing::TempDir elsewhere;
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string run_directory;
    bool without_configuration;
    std::string error_file;  // what the board's VINTA.ERR holds; "" for none
  } cases[] = {
      {"a drop file that cannot be read",
       {"--drop-file", board.Path("DROPDIR")},
       board.Path(".run"),
       false,
       "--drop-file " + board.Path("DROPDIR") + ": not a regular file"},
      {"a board directory that cannot be entered",
       {"--board", board.Path("VINTA1.DEF")},
       board.Path(".run"),
       false,
       ""},
      {"a node pool that cannot be made",
       {"--node", "1-4"},
       board.Path("RUNFILE"),
       false,
       "cannot choose a node of 1-4: "},
      {"no VINTA1.DEF", {"1"}, board.Path(".run"), true, "configuration not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(board.Path("VINTA.ERR").c_str());
    if (c.without_configuration) std::rename(board.Path("VINTA1.DEF").c_str(), board.Path("VINTA1.OFF").c_str());
    std::vector<std::string> args = {"--board", board.path(),  "--line",
                                     "telnet",  "--drop-file", board.Path("DOOR32.SYS")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Connection connection;
    ASSERT_GE(connection.door, 0);
    testing::DoorProcess door(
        VINTA_BINARY, args, elsewhere.path(), {"VINTA_LOCAL=none", "VINTA_RUN_DIR=" + c.run_directory},
        testing::DoorProcess::Streams{.stdio_descriptor = connection.door, .stderr_on_stdio = true});
    close(connection.door);
    EXPECT_EQ(door.WaitExit(10), 0);
    EXPECT_EQ(ReadToEnd(connection.caller, 10), "This door cannot start now. The sysop has been told.\r\n");
    if (c.error_file.empty()) {
      struct stat found {};
      EXPECT_NE(stat(board.Path("VINTA.ERR").c_str(), &found), 0);
    } else {
      EXPECT_NE(board.Read("VINTA.ERR").find(c.error_file), std::string::npos) << board.Read("VINTA.ERR");
      EXPECT_NE(board.Read("VINTA.ERR").find("(caller 127.0.0.1"), std::string::npos) << board.Read("VINTA.ERR");
    }
    if (c.without_configuration) std::rename(board.Path("VINTA1.OFF").c_str(), board.Path("VINTA1.DEF").c_str());
  }
  struct stat found {};
  EXPECT_NE(stat(elsewhere.Path("VINTA.ERR").c_str(), &found), 0) << "the start directory is no board's";
}

}  // namespace
}  // namespace vinta
