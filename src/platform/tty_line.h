// The caller's line on a tty device: a serial port or a pty.
#pragma once

#include <memory>
#include <string>

#include "platform/line.h"

namespace vinta::platform {

// Opens a tty device in raw mode: speed kept, DTR/RTS raised, HUPCL off.
// Returns nullptr with a reason when the device cannot be used.
std::unique_ptr<Line> OpenTtyLine(const std::string& device, std::string& reason);

}  // namespace vinta::platform
