/*
 * Formats the address and port of a socket's peer as text. getpeername fails for a descriptor that
 * is no socket or is not connected, and this gives the empty string, as does an address family
 * other than IPv4 and IPv6.
 */
#include "platform/peer_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace vinta::platform {

std::string PeerAddress(int descriptor) {
  sockaddr_storage peer{};
  socklen_t size = sizeof peer;
  if (descriptor < 0 || getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &size) != 0) return "";
  // Sized for the longest IPv6 text, which leaves room for IPv4 too.
  char text[INET6_ADDRSTRLEN] = {};
  if (peer.ss_family == AF_INET) {
    const auto& address = reinterpret_cast<const sockaddr_in&>(peer);
    if (inet_ntop(AF_INET, &address.sin_addr, text, sizeof text) == nullptr) return "";
    // The port arrives in network byte order, so ntohs must come before printing.
    return std::string(text) + ":" + std::to_string(ntohs(address.sin_port));
  }
  if (peer.ss_family == AF_INET6) {
    const auto& address = reinterpret_cast<const sockaddr_in6&>(peer);
    if (inet_ntop(AF_INET6, &address.sin6_addr, text, sizeof text) == nullptr) return "";
    // Appended piece by piece: g++ 12 takes "[" + std::string for an overlapping copy (-Wrestrict).
    return std::string("[").append(text).append("]:").append(std::to_string(ntohs(address.sin6_port)));
  }
  return "";
}

}  // namespace vinta::platform
