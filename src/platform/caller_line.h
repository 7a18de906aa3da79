// Which line the caller is on: the process's standard input/output or a serial device.
#pragma once

#include <functional>
#include <memory>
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

}  // namespace vinta::platform
