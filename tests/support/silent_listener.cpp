/*
 * Provides two kinds of unresponsive TCP port. ClosedPort binds without listening, so connections
 * are refused while the port stays reserved. SilentListener listens but never accepts, and fills
 * its own queue so that on Linux further attempts go unanswered. Both get their socket from
 * BoundSocket.
 */
#include "support/silent_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace vinta::testing {
namespace {

// A TCP socket bound to the port on address (0: one the system picks); the port.
int BoundSocket(const char* address_text, int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  socklen_t length = sizeof address;
  // getsockname comes after bind, because only then does a request for port 0 have its real
  // number.
  if (fd < 0 || inet_pton(AF_INET, address_text, &address.sin_addr) != 1 ||
      bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error(std::string("cannot bind a socket on ") + address_text);
  port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

// port_ goes in as the requested port and comes back as the bound one.
ClosedPort::ClosedPort(const char* address, int port) : port_(port) { fd_ = BoundSocket(address, port_); }

ClosedPort::~ClosedPort() { close(fd_); }

SilentListener::SilentListener(const char* address_text, int port) : port_(port) {
  fd_ = BoundSocket(address_text, port_);
  if (listen(fd_, 0) != 0) throw std::runtime_error("cannot listen");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // Uses port_ as BoundSocket updated it, since the requested port may have been 0.
  address.sin_port = htons(static_cast<std::uint16_t>(port_));
  inet_pton(AF_INET, address_text, &address.sin_addr);
  // The one connection a backlog of none holds; once it stands, the queue is full.
  filler_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // This blocking connect succeeds without an accept, because the kernel completes the handshake
  // by itself.
  if (filler_ < 0 || connect(filler_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    throw std::runtime_error("cannot fill the listener's backlog");
}

SilentListener::~SilentListener() {
  close(filler_);
  close(fd_);
}

}  // namespace vinta::testing
