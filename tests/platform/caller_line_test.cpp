#include "platform/caller_line.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/pseudo_terminal.h"

namespace vinta::platform {
namespace {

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
    bool stdio;
    std::string device;
  };
  const Case cases[] = {
      {{}, 1, false, "/dev/ttyS0"},
      {{}, 4, false, "/dev/ttyS3"},
      {{{"VINTA_COM2", "/dev/ttyUSB0"}}, 2, false, "/dev/ttyUSB0"},
      {{{"VINTA_COM2", "/dev/ttyUSB0"}}, 3, false, "/dev/ttyS2"},
      {{{"VINTA_COM1", ""}}, 1, false, "/dev/ttyS0"},
      {{{"VINTA_LINE", "stdio"}}, 2, true, ""},
      {{{"VINTA_LINE", "stdio"}}, 7, true, ""},
      {{{"VINTA_LINE", "tty"}}, 1, false, "/dev/ttyS0"},
  };
  for (const Case& c : cases) {
    LineChoice choice = ChooseCallerLine(c.port, Environment(c.environment));
    EXPECT_EQ(choice.stdio, c.stdio) << "port " << c.port;
    EXPECT_EQ(choice.device, c.device) << "port " << c.port;
    EXPECT_EQ(choice.reason, "") << "port " << c.port;
  }
}

TEST(ChooseCallerLine, PortsOutsideOneToFourHaveNoLine) {
  for (int port : {0, 5, -1}) {
    LineChoice choice = ChooseCallerLine(port, Environment({{"VINTA_COM5", "/dev/pts/0"}}));
    EXPECT_FALSE(choice.stdio);
    EXPECT_EQ(choice.device, "");
    EXPECT_NE(choice.reason.find("COM" + std::to_string(port)), std::string::npos) << choice.reason;
  }
}

TEST(OpenCallerLine, OpensTheNamedDeviceOrSaysWhyNot) {
  testing::PseudoTerminal pty;
  std::string reason;
  auto line = OpenCallerLine(3, Environment({{"VINTA_COM3", pty.device()}}), reason);
  ASSERT_NE(line, nullptr) << reason;
  EXPECT_EQ(line->DevicePath(), pty.device());

  EXPECT_EQ(OpenCallerLine(5, Environment({}), reason), nullptr);
  EXPECT_NE(reason.find("COM5"), std::string::npos) << reason;
  EXPECT_EQ(OpenCallerLine(1, Environment({{"VINTA_COM1", "/nonexistent/tty"}}), reason), nullptr);
  EXPECT_NE(reason.find("/nonexistent/tty"), std::string::npos) << reason;
}

}  // namespace
}  // namespace vinta::platform
