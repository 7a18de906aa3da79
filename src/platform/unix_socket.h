// Addresses of Unix-domain sockets, for the node's published socket and its watchers.
#pragma once

#include <sys/un.h>

#include <optional>
#include <string>

namespace vinta::platform {

// The address of the socket at path; none when the path is too long for one.
std::optional<sockaddr_un> UnixSocketAddress(const std::string& path);

}  // namespace vinta::platform
