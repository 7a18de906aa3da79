// Running a program through the system shell while the door waits: how an external
// transfer program gets the caller's line.
#pragma once

#include <string>

namespace vinta::platform {

// Runs command with /bin/sh -c and waits until it has ended. Its standard input and
// output are device, opened afresh for it, or this process's own when device is
// empty; its standard error is this process's. It inherits no other descriptor and
// starts with the default signal dispositions. Returns "" once the program has run,
// whatever its exit status; otherwise why it could not be started.
std::string RunShellCommand(const std::string& command, const std::string& device);

// The same with descriptor (a socket, say) as the program's standard input and output.
std::string RunShellCommandOn(const std::string& command, int descriptor);

}  // namespace vinta::platform
