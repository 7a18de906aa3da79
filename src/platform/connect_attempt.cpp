/*
 * Drives non-blocking stream connects through a list of numeric addresses, one at a time. The
 * constructor starts the first; AwaitAttempts polls the sockets of many attempts together and
 * hands each one in flight to Advance, which keeps a made connection, goes on waiting, or drops
 * the socket and has StartNext try the next address. A socket sits in socket_ while its connect is
 * under way and in connection_ once it is made. When neither holds one before the connection is
 * taken, the attempt is over and error_ has the reason.
 */
#include "platform/connect_attempt.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

#include "platform/signals.h"

namespace vinta::platform {
namespace {

[[noreturn]] void ThrowSystemError(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

std::error_code LastError() { return {errno, std::generic_category()}; }

// The socket address of a numeric address and a port; false when it is none.
bool SocketAddress(const std::string& address, int port, sockaddr_storage& socket_address, socklen_t& length) {
  addrinfo hints = {};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // With both flags nothing is looked up, so this cannot wait on a name server.
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
  // Copied out because freeaddrinfo releases the list that holds the address.
  std::copy_n(reinterpret_cast<const unsigned char*>(found->ai_addr), found->ai_addrlen,
              reinterpret_cast<unsigned char*>(&socket_address));
  length = found->ai_addrlen;
  freeaddrinfo(found);
  return true;
}

}  // namespace

ConnectAttempt::ConnectAttempt(std::vector<std::string> addresses, int port, SteadyClock::time_point deadline)
    : addresses_(std::move(addresses)), port_(port), deadline_(deadline) {
  StartNext();
}

void ConnectAttempt::StartNext() {
  while (next_ < addresses_.size()) {
    const SteadyClock::time_point now = SteadyClock::now();
    if (now >= deadline_) {
      error_ = std::make_error_code(std::errc::timed_out);
      return;
    }
    // Worked out before next_ moves on, so the divisor counts this address and is at least 1. With
    // 9 seconds left and 3 addresses to go, this one gets 3; if it fails after 1 second, the next
    // gets 8 / 2 = 4.
    const auto share = (deadline_ - now) / static_cast<SteadyClock::rep>(addresses_.size() - next_);
    if (Start(addresses_[next_++])) {
      address_deadline_ = now + share;
      return;
    }
  }
}

bool ConnectAttempt::Start(const std::string& address) {
  sockaddr_storage socket_address = {};
  socklen_t length = 0;
  if (!SocketAddress(address, port_, socket_address, length)) {
    error_ = std::make_error_code(std::errc::invalid_argument);
    return false;
  }
  Descriptor socket(::socket(socket_address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!socket.valid()) {
    error_ = LastError();
    return false;
  }
  if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&socket_address), length) == 0) {
    connection_ = std::move(socket);
    return true;
  }
  // A connect interrupted by a signal goes on in the background just as one in progress does, so
  // both are left to the poll.
  if (errno != EINPROGRESS && errno != EINTR) {
    error_ = LastError();
    return false;
  }
  socket_ = std::move(socket);
  return true;
}

void ConnectAttempt::Advance(bool ended, SteadyClock::time_point now) {
  if (ended) {
    int error = 0;
    socklen_t length = sizeof error;
    // The poll tells only that the connect has ended; SO_ERROR tells how, with 0 for a connection
    // made.
    if (getsockopt(socket_.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0) ThrowSystemError("getsockopt");
    if (error == 0) {
      connection_ = std::move(socket_);
      return;
    }
    error_ = {error, std::generic_category()};
  } else if (now < address_deadline_) {
    return;
  } else {
    error_ = std::make_error_code(std::errc::timed_out);
  }
  // Emptied first, so that InFlight is false when StartNext finds no further address to start.
  socket_ = Descriptor();
  StartNext();
}

void AwaitAttempts(const std::vector<ConnectAttempt*>& attempts) {
  SteadyClock::time_point nearest = SteadyClock::now() + kSignalLook;
  std::vector<pollfd> polled;
  polled.reserve(attempts.size() + 1);
  for (const ConnectAttempt* attempt : attempts) {
    // poll passes by the -1 of an attempt not in flight, and of a missing pipe.
    polled.push_back({attempt->socket(), POLLOUT, 0});
    if (attempt->InFlight()) nearest = std::min(nearest, attempt->address_deadline());
  }
  polled.push_back({SignalDescriptor(), POLLIN, 0});
  // Rounded up, since 0.4 ms cut to 0 would have poll return at once, over and over, until the
  // deadline passed. A deadline already behind becomes 0, because poll takes a negative timeout as
  // no limit.
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nearest - SteadyClock::now());
  const int milliseconds = static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, wait.count()));
  // After EINTR the revents are still the zeros set above, so no connect is taken to have ended.
  if (poll(polled.data(), polled.size(), milliseconds) < 0 && errno != EINTR) ThrowSystemError("poll");
  if (polled.back().revents != 0) EmptySignalPipe();
  const SteadyClock::time_point now = SteadyClock::now();
  for (std::size_t at = 0; at < attempts.size(); ++at)
    if (attempts[at]->InFlight()) attempts[at]->Advance(polled[at].revents != 0, now);
}

}  // namespace vinta::platform
