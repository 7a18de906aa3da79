/*
 * Turns a file path into a zero-terminated Unix-domain socket address.
 */
#include "platform/unix_socket.h"

#include <sys/socket.h>

#include <cstring>

namespace vinta::platform {

std::optional<sockaddr_un> UnixSocketAddress(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Equal length is refused too: the copy below includes the terminating zero.
  if (path.size() >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

}  // namespace vinta::platform
