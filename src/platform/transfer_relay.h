// A transfer program on a socket line. The program cannot have the socket itself:
// on telnet its bytes must be escaped and the client's commands taken out, in the
// middle of a ZMODEM stream as anywhere. So it gets one end of a socket pair, and
// a relay copies between the other end and the connection while the door waits.
#pragma once

#include <string>

#include "platform/shell_command.h"
#include "platform/socket_line.h"

namespace vinta::platform {

// Runs command through the shell with the relayed stream as its standard input and
// output, and waits until it has ended and its last bytes have reached the caller;
// how it ended. A caller who hangs up meanwhile ends the stream, which the program
// is told as a hang-up; so does one who takes none of the program's bytes for more
// than stall_seconds (infinity: as long as the connection lasts), which the outcome
// tells. The relay runs in a thread of its own, so the bound is decided before. The
// program runs as owner says (RunShellCommand).
CommandOutcome RunRelayedCommand(const std::string& command, SocketConnection& connection, double stall_seconds,
                                 const BoardOwner& owner);

}  // namespace vinta::platform
