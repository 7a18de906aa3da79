#include "platform/caller_line.h"

#include <cstdlib>
#include <cstring>

namespace vinta::platform {

EnvironmentLookup ProcessEnvironment() {
  return [](const char* name) -> const char* { return std::getenv(name); };
}

LineChoice ChooseCallerLine(int port, const EnvironmentLookup& environment) {
  LineChoice choice;
  const char* line = environment("VINTA_LINE");
  if (line != nullptr && std::strcmp(line, "stdio") == 0) {
    choice.stdio = true;
    return choice;
  }
  std::string number = std::to_string(port);
  if (port < 1 || port > 4) {
    choice.reason = "COM" + number + " is not a serial port (COM1-COM4)";
    return choice;
  }
  std::string variable = "VINTA_COM" + number;
  const char* device = environment(variable.c_str());
  choice.device =
      device != nullptr && device[0] != '\0' ? device : "/dev/ttyS" + std::to_string(port - 1);
  return choice;
}

std::vector<DeviceIdentity> LineDevices(const LineChoice& choice) {
  std::vector<std::optional<DeviceIdentity>> found;
  if (choice.stdio) found = {IdentityOfDescriptor(0), IdentityOfDescriptor(1)};
  else if (!choice.device.empty()) found = {IdentityOfPath(choice.device)};
  std::vector<DeviceIdentity> devices;
  for (const std::optional<DeviceIdentity>& device : found)
    if (device) devices.push_back(*device);
  return devices;
}

std::unique_ptr<Line> OpenCallerLine(int port, const EnvironmentLookup& environment,
                                     std::string& reason) {
  LineChoice choice = ChooseCallerLine(port, environment);
  if (choice.stdio) return OpenStdioLine(reason);
  if (choice.device.empty()) {
    reason = choice.reason;
    return nullptr;
  }
  return OpenTtyLine(choice.device, reason);
}

std::optional<std::string> LocalScreenSetting(const EnvironmentLookup& environment, bool maintenance) {
  if (const char* local = environment("VINTA_LOCAL")) return std::string(local);
  const char* line = environment("VINTA_LINE");
  if (line == nullptr || maintenance) return std::nullopt;
  bool board_terminal = std::strcmp(line, "stdio") == 0 || std::strcmp(line, "telnet") == 0 ||
                        std::strncmp(line, "tcp:", 4) == 0;
  if (board_terminal) return std::string("none");
  return std::nullopt;
}

}  // namespace vinta::platform
