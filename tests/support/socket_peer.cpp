/*
 * Gives tests the remote side of stream sockets. SocketPeer sends whole strings and collects what
 * arrives in received_, where the markers are looked for; the listener and the connect function
 * supply connected descriptors for it. Reading and accepting go through Readable first, so that a
 * silent other side costs a timeout and not a hung test.
 */
#include "support/socket_peer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <stdexcept>

#include "platform/unix_socket.h"

namespace vinta::testing {
namespace {

// The time is cut to whole milliseconds and held at 0 or more: 0.0005 seconds becomes a plain
// check, and a negative rest cannot become poll's endless wait. A hang-up counts as readable, and
// the recv that follows reports it.
bool Readable(int fd, double timeout_seconds) {
  pollfd watched{fd, POLLIN, 0};
  int count;
  while ((count = poll(&watched, 1, std::max(0, static_cast<int>(timeout_seconds * 1000)))) < 0 && errno == EINTR) {
  }
  return count > 0;
}

}  // namespace

SocketPeer::~SocketPeer() { HangUp(); }

void SocketPeer::Type(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a closed far end into an error, thrown below, where SIGPIPE would end the
    // test process. The call may take only part of the bytes; the loop sends the rest.
    ssize_t written = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw std::runtime_error("send to the door failed");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool SocketPeer::WaitFor(std::string_view marker, double timeout_seconds) {
  // Adds at most one read to the text. A closed socket, a timeout, the end of the stream and an
  // error all come back as false.
  return received_.WaitFor(marker, timeout_seconds, [this](std::string& text, double left) {
    if (fd_ < 0 || !Readable(fd_, left)) return false;
    char buffer[4096];
    ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    text.append(buffer, static_cast<std::size_t>(got));
    return true;
  });
}

void SocketPeer::HangUp() {
  if (fd_ >= 0) close(fd_);
  // Makes a second call, such as the destructor's after an explicit hang-up, do nothing.
  fd_ = -1;
}

SocketPair::SocketPair() {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("socketpair failed");
  door = ends[0];
  peer = ends[1];
}

TcpListener::TcpListener(int receive_buffer_bytes) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Set before listen(): the window a connection offers is fixed at its handshake.
  if (receive_buffer_bytes > 0 &&
      setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receive_buffer_bytes, sizeof receive_buffer_bytes) != 0)
    throw std::runtime_error("cannot set the listener's receive buffer");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port in address is still 0, so bind picks a free one and getsockname reads it back.
  if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 4) != 0 ||
      getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("cannot listen on 127.0.0.1");
  port_ = ntohs(address.sin_port);
}

TcpListener::~TcpListener() { close(fd_); }

int ConnectUnixSocket(const std::string& path) {
  const std::optional<sockaddr_un> address = platform::UnixSocketAddress(path);
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (address && connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0) return fd;
  close(fd);
  return -1;
}

int TcpListener::Accept(double timeout_seconds) {
  if (!Readable(fd_, timeout_seconds)) return -1;
  return accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
}

}  // namespace vinta::testing
