// The file layer's own refusals, which the system does not make, put in words for
// the sysop as the system's reasons are.
#pragma once

#include <system_error>

namespace vinta::platform {

// A FIFO, a device or a socket where the door wants a file: opening it would not
// fail, but reading it could wait for ever on its far end.
std::error_code NotARegularFile();

}  // namespace vinta::platform
