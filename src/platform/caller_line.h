// Which line the caller is on: the process's standard input/output or a serial device.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device_identity.h"
#include "platform/line.h"

namespace vinta::platform {

// Reads one environment variable: its value, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The environment of this process.
EnvironmentLookup ProcessEnvironment();

// Where the line of a port is. VINTA_LINE=stdio means standard input/output whatever the
// port; otherwise ports 1-4 are VINTA_COM1..VINTA_COM4 when set and not empty, else
// /dev/ttyS0../dev/ttyS3. Any other port has no line: reason says why.
struct LineChoice {
  bool stdio = false;
  std::string device;  // empty for standard input/output and for no line
  std::string reason;  // why there is no line; empty when there is one
};
LineChoice ChooseCallerLine(int port, const EnvironmentLookup& environment);

// The devices that a chosen line is: standard input and output, or the device
// named (through any symlinks); none for no line.
std::vector<DeviceIdentity> LineDevices(const LineChoice& choice);

// Opens the line of a port as ChooseCallerLine finds it; nullptr with a reason when the
// port has no line or its device cannot be used.
std::unique_ptr<Line> OpenCallerLine(int port, const EnvironmentLookup& environment,
                                     std::string& reason);

// Where the sysop's screen goes: VINTA_LOCAL when set; otherwise, for a door whose
// caller is on standard input/output or a socket (VINTA_LINE stdio, telnet or
// tcp:...), none, as the terminal it was started from belongs to the board;
// otherwise nothing chosen, which means the controlling terminal (always so for
// local maintenance, which is the sysop's own).
std::optional<std::string> LocalScreenSetting(const EnvironmentLookup& environment, bool maintenance);

}  // namespace vinta::platform
