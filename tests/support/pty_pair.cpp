/*
 * Creates a pseudo-terminal, writes to and reads from its master end, and counts the bytes queued
 * at its device end through a second descriptor. The constructor must have succeeded before bytes
 * can flow. Send and Receive use the master alone. HangUp closes the master but keeps the second
 * descriptor until destruction.
 */
#include "support/pty_pair.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

namespace vinta::testing {

PtyPair::PtyPair() {
  caller_fd_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (caller_fd_ < 0 || grantpt(caller_fd_) != 0 || unlockpt(caller_fd_) != 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return;
  }
  device_ = ptsname(caller_fd_);
  // While this descriptor is open, the door closing its own does not make reads on the master
  // fail.
  probe_fd_ = open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  // The caller's modem passes bytes unchanged; the probe must not read (it shares the queue).
  termios raw{};
  tcgetattr(caller_fd_, &raw);
  cfmakeraw(&raw);
  tcsetattr(caller_fd_, TCSANOW, &raw);
}

PtyPair::~PtyPair() {
  if (probe_fd_ >= 0) close(probe_fd_);
  HangUp();
}

void PtyPair::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(caller_fd_, bytes.data(), bytes.size());
    ASSERT_GT(written, 0) << "caller's write failed";
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string PtyPair::Receive(double seconds, std::size_t want) {
  std::string received;
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (received.size() < want) {
    // The time left is worked out anew each round, so many small reads share one deadline.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() < 0) break;
    pollfd watched{caller_fd_, POLLIN, 0};
    if (poll(&watched, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[4096];
    ssize_t got = read(caller_fd_, buffer, sizeof buffer);
    if (got <= 0) break;
    received.append(buffer, static_cast<std::size_t>(got));
  }
  return received;
}

void PtyPair::HangUp() {
  if (caller_fd_ >= 0) close(caller_fd_);
  caller_fd_ = -1;
}

int PtyPair::WaitingAtDoor() const {
  int waiting = 0;
  // FIONREAD counts the queued bytes without taking them; the count stays 0 if the call fails.
  ioctl(probe_fd_, FIONREAD, &waiting);
  return waiting;
}

}  // namespace vinta::testing
