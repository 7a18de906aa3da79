// Who is at the far end of a socket, as the sysop's diagnostics name the caller.
#pragma once

#include <string>

namespace vinta::platform {

// "203.0.113.5:4242" or "[2001:db8::1]:4242" for an internet socket's peer; "" for
// any other descriptor (a pipe, a pty, a Unix socket) or when it has none.
std::string PeerAddress(int descriptor);

}  // namespace vinta::platform
