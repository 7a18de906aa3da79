/*
 * Checks how the environment, the port number and an inherited socket decide which line a caller
 * is on, and how that line then carries bytes. The table tests feed a made-up environment to the
 * choosing functions and compare the answers; the result of ChooseCallerLine is also the input of
 * ChooseCharset. The CallerLines tests open real lines on a pseudo-terminal, a socket pair and a
 * TCP listener, and on the sockets they play the other end as well.
 */
#include "platform/caller_line.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/pseudo_terminal.h"
#include "support/socket_peer.h"

namespace vinta::platform {
namespace {

// The lambda holds its own copy of the map, so the returned pointers stay valid as long as the
// lookup does, even if the argument was a temporary. An unset name gives null and a name set to
// nothing gives "", which LocalScreenSetting tells apart.
EnvironmentLookup Environment(const std::map<std::string, std::string>& variables) {
  return [variables](const char* name) -> const char* {
    auto found = variables.find(name);
    return found == variables.end() ? nullptr : found->second.c_str();
  };
}

TEST(LocalScreenSetting, NoScreenOnTheBoardsTerminalUnlessOneIsNamed) {
  struct Case {
    std::map<std::string, std::string> environment;
    bool maintenance;
    std::optional<std::string> setting;
  };
  // VINTA_LOCAL wins, even when empty. Without it, a caller on stdio, telnet or TCP makes the
  // answer "none", except in maintenance; a device line leaves the setting open.
  const Case cases[] = {
      {{}, false, std::nullopt},
      {{{"VINTA_LINE", "stdio"}}, false, "none"},
      {{{"VINTA_LINE", "telnet"}}, false, "none"},
      {{{"VINTA_LINE", "tcp:2323"}}, false, "none"},
      {{{"VINTA_LINE", "tty"}}, false, std::nullopt},
      {{{"VINTA_LINE", "stdio"}}, true, std::nullopt},
      {{{"VINTA_LINE", "stdio"}, {"VINTA_LOCAL", "/dev/tty3"}}, false, "/dev/tty3"},
      {{{"VINTA_LOCAL", ""}}, false, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LocalScreenSetting(Environment(c.environment), c.maintenance), c.setting) << c.maintenance;
}

TEST(ChooseCallerLine, FindsTheLineOfEachPort) {
  struct Case {
    std::map<std::string, std::string> environment;
    int port;
    int socket;  // an inherited telnet socket, -1 when none
    LineKind kind;
    std::string device;
  };
  // Port n falls back to /dev/ttyS(n-1), so port 4 is ttyS3. VINTA_COM2 counts for port 2 alone,
  // and an empty VINTA_COM1 counts as unset. Ports 7 and 9 still get a line, because stdio and the
  // socket do not depend on the port.
  const Case cases[] = {
      {{}, 1, -1, LineKind::kDevice, "/dev/ttyS0"},
      {{}, 4, -1, LineKind::kDevice, "/dev/ttyS3"},
      {{{"VINTA_COM2", "/dev/ttyUSB0"}}, 2, -1, LineKind::kDevice, "/dev/ttyUSB0"},
      {{{"VINTA_COM2", "/dev/ttyUSB0"}}, 3, -1, LineKind::kDevice, "/dev/ttyS2"},
      {{{"VINTA_COM1", ""}}, 1, -1, LineKind::kDevice, "/dev/ttyS0"},
      {{{"VINTA_LINE", "stdio"}}, 2, -1, LineKind::kStdio, ""},
      {{{"VINTA_LINE", "stdio"}}, 7, -1, LineKind::kStdio, ""},
      {{{"VINTA_LINE", "tty"}}, 1, -1, LineKind::kDevice, "/dev/ttyS0"},
      {{{"VINTA_LINE", "telnet"}}, 1, -1, LineKind::kTelnetStdio, ""},
      // The board's socket is the line unless VINTA_LINE names another, whatever the port.
      {{}, 9, 5, LineKind::kTelnetSocket, ""},
      {{{"VINTA_LINE", "stdio"}}, 1, 5, LineKind::kStdio, ""},
      {{{"VINTA_LINE", "tcp:2323"}}, 1, 5, LineKind::kTcp, ""},
  };
  for (const Case& c : cases) {
    LineChoice choice = ChooseCallerLine(c.port, Environment(c.environment), c.socket);
    EXPECT_EQ(choice.kind, c.kind) << "port " << c.port;
    EXPECT_EQ(choice.device, c.device) << "port " << c.port;
    EXPECT_EQ(choice.reason, "") << "port " << c.port;
    EXPECT_EQ(choice.named(), c.kind != LineKind::kDevice) << "port " << c.port;
  }
}

TEST(ChooseCallerLine, ReadsTheTcpAddress) {
  struct Case {
    std::string line;
    std::string host;  // empty: no line
    std::string port;
  };
  // A port alone means this machine. An IPv6 host stands in brackets, which keep its colons apart
  // from the one before the port. Ports run from 1 to 65535, and an empty host, an empty port or
  // trailing letters void the whole setting.
  const Case cases[] = {
      {"tcp:2323", "127.0.0.1", "2323"},
      {"tcp:bbs.example.org:23", "bbs.example.org", "23"},
      {"tcp:[::1]:8023", "::1", "8023"},
      {"tcp:", "", ""},
      {"tcp:0", "", ""},
      {"tcp:65536", "", ""},
      {"tcp:host:", "", ""},
      {"tcp::23", "", ""},
      {"tcp:23x", "", ""},
  };
  for (const Case& c : cases) {
    LineChoice choice = ChooseCallerLine(1, Environment({{"VINTA_LINE", c.line}}));
    EXPECT_EQ(choice.host, c.host) << c.line;
    EXPECT_EQ(choice.port, c.port) << c.line;
    if (c.host.empty()) {
      EXPECT_EQ(choice.kind, LineKind::kNone) << c.line;
      // The reason has to quote the setting, so the message shows which value was refused.
      EXPECT_NE(choice.reason.find(c.line), std::string::npos) << choice.reason;
    }
  }
}

TEST(ChooseCallerLine, PortsOutsideOneToFourHaveNoLine) {
  // Setting VINTA_COM5 does not add a fifth port: the range holds whatever the variables say.
  for (int port : {0, 5, -1}) {
    LineChoice choice = ChooseCallerLine(port, Environment({{"VINTA_COM5", "/dev/pts/0"}}));
    EXPECT_EQ(choice.kind, LineKind::kNone);
    EXPECT_EQ(choice.device, "");
    EXPECT_NE(choice.reason.find("COM" + std::to_string(port)), std::string::npos) << choice.reason;
  }
}

TEST(ChooseCharset, AutoOnStreamsAndSocketsCp437OnSerialPortsUnlessSet) {
  struct Case {
    std::map<std::string, std::string> environment;
    Charset charset;
  };
  // The line decides the default and VINTA_CHARSET overrides it. "UTF-8" is not the accepted
  // spelling "utf8", so the last case ends up with the default for stdio.
  const Case cases[] = {
      {{}, Charset::kCp437},
      {{{"VINTA_LINE", "stdio"}}, Charset::kAuto},
      {{{"VINTA_LINE", "telnet"}}, Charset::kAuto},
      {{{"VINTA_LINE", "tcp:23"}}, Charset::kAuto},
      {{{"VINTA_CHARSET", "utf8"}}, Charset::kUtf8},
      {{{"VINTA_CHARSET", "auto"}}, Charset::kAuto},
      {{{"VINTA_LINE", "stdio"}, {"VINTA_CHARSET", "cp437"}}, Charset::kCp437},
      {{{"VINTA_LINE", "stdio"}, {"VINTA_CHARSET", "UTF-8"}}, Charset::kAuto},
  };
  for (const Case& c : cases) {
    EnvironmentLookup environment = Environment(c.environment);
    EXPECT_EQ(ChooseCharset(ChooseCallerLine(1, environment), environment), c.charset);
  }
}

TEST(CallerLines, OpensTheNamedDeviceOrSaysWhyNot) {
  testing::PseudoTerminal pty;
  std::string reason;
  // The CallerLines is a temporary that is gone after this statement, so the line must work
  // without it.
  auto line = CallerLines(Environment({{"VINTA_COM3", pty.device()}})).Open(3, reason);
  ASSERT_NE(line, nullptr) << reason;
  EXPECT_EQ(line->DevicePath(), pty.device());

  EXPECT_EQ(CallerLines(Environment({})).Open(5, reason), nullptr);
  EXPECT_NE(reason.find("COM5"), std::string::npos) << reason;
  EXPECT_EQ(CallerLines(Environment({{"VINTA_COM1", "/nonexistent/tty"}})).Open(1, reason), nullptr);
  EXPECT_NE(reason.find("/nonexistent/tty"), std::string::npos) << reason;
}

TEST(CallerLines, TheBoardsSocketIsOneTelnetConnectionForTheWholeSession) {
  testing::SocketPair sockets;
  testing::SocketPeer client(sockets.peer);
  CallerLines lines(Environment({}));
  lines.UseInheritedSocket(sockets.door);
  std::string reason;
  auto line = lines.Open(1, reason);
  ASSERT_NE(line, nullptr) << reason;
  EXPECT_TRUE(line->CarrierPresent());
  // Telnet's IAC WILL ECHO, an offer that goes out when the line is first opened.
  const std::string will_echo = "\xff\xfb\x01";
  ASSERT_TRUE(client.WaitFor(will_echo));
  // A command split across the transfer's hand-over: the state carries over.
  client.Type("a\xff");
  std::uint8_t buffer[16];
  int got = 0;
  // A read gives 0 while the bytes are still on their way, so it is repeated, with a limit on the
  // tries.
  for (int tries = 0; tries < 100 && got == 0; ++tries) got = line->ReadAvailable(buffer, sizeof buffer);
  // The lone 0xFF may begin a telnet command, so it is held back and only the letter comes out.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), got), "a");
  line->Release();
  EXPECT_EQ(line->ReadAvailable(buffer, sizeof buffer), -1);
  line = lines.Open(1, reason);
  ASSERT_NE(line, nullptr) << reason;
  // Two literals, because b is a hex digit and would otherwise join the escape. This 0xFF
  // completes the one sent before the release: IAC IAC stands for a single data byte 0xFF.
  client.Type("\xff" "b");
  std::string read;
  for (int tries = 0; tries < 100 && read.size() < 2; ++tries) {
    got = line->ReadAvailable(buffer, sizeof buffer);
    read.append(reinterpret_cast<char*>(buffer), got > 0 ? got : 0);
  }
  EXPECT_EQ(read, "\xff" "b") << "IAC IAC after the hand-over";
  const std::string out = "\xff";
  // The result counts the bytes handed in, 1, although 0xFF is doubled on the wire.
  EXPECT_EQ(line->WriteSome(reinterpret_cast<const std::uint8_t*>(out.data()), 1, 5), 1);
  ASSERT_TRUE(client.WaitFor("\xff\xff"));
  // The search skips the first three bytes, so a match would be a second offer after the
  // reopening.
  EXPECT_EQ(client.received().find(will_echo, 3), std::string::npos) << "the offers went out once";
  client.HangUp();
  EXPECT_FALSE(line->CarrierPresent());
}

TEST(CallerLines, ATcpLineIsAPlainByteStreamToTheBoardsPort) {
  testing::TcpListener board_port;
  CallerLines lines(Environment({{"VINTA_LINE", "tcp:" + std::to_string(board_port.port())}}));
  std::string reason;
  auto line = lines.Open(1, reason);
  ASSERT_NE(line, nullptr) << reason;
  int accepted = board_port.Accept(5);
  ASSERT_GE(accepted, 0);
  testing::SocketPeer board(accepted);
  // IAC DO ECHO and a line end: a telnet line would treat these bytes specially, while here they
  // must pass unchanged both ways.
  const std::string bytes = "\xff\xfd\x01\r\n";
  ASSERT_EQ(line->WriteSome(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 5),
            static_cast<long>(bytes.size()));
  ASSERT_TRUE(board.WaitFor(bytes));
  EXPECT_EQ(board.received(), bytes) << "no telnet offers, no escaping";
  board.Type(bytes);
  std::string read;
  std::uint8_t buffer[16];
  for (int tries = 0; tries < 1000 && read.size() < bytes.size(); ++tries) {
    int got = line->ReadAvailable(buffer, sizeof buffer);
    read.append(reinterpret_cast<char*>(buffer), got > 0 ? got : 0);
  }
  EXPECT_EQ(read, bytes);
  board.HangUp();
  // Reads on until the closed connection shows as -1, and only then asks for the carrier.
  for (int tries = 0; tries < 1000 && line->ReadAvailable(buffer, sizeof buffer) >= 0; ++tries) {
  }
  EXPECT_FALSE(line->CarrierPresent()) << "the board closing the connection is the hang-up";
}

}  // namespace
}  // namespace vinta::platform
