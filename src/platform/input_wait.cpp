#include "platform/input_wait.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <system_error>

namespace vinta::platform {
namespace {

// Rounded up, so that a wait for a deadline never wakes just before it.
int TimeoutMilliseconds(double seconds) {
  if (!(seconds > 0)) return 0;
  double milliseconds = std::ceil(seconds * 1000.0);
  return milliseconds >= INT_MAX ? INT_MAX : static_cast<int>(milliseconds);
}

// The entry that watched fd for input (the screen's, for room, may hold the same one).
const pollfd* WatchedForInput(const pollfd* watched, nfds_t count, int fd) {
  for (nfds_t index = 0; index < count; ++index)
    if (fd >= 0 && watched[index].fd == fd && watched[index].events == POLLIN) return &watched[index];
  return nullptr;
}

// An interrupted poll() has filled in nothing.
WaitFindings FindingsOf(const pollfd* watched, nfds_t count, int ready, int line_fd, int keyboard_fd) {
  WaitFindings findings;
  if (ready < 0) return findings;
  if (const pollfd* line = WatchedForInput(watched, count, line_fd); line != nullptr) {
    findings.line_watched = true;
    findings.line_hung_up = (line->revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  }
  if (const pollfd* keyboard = WatchedForInput(watched, count, keyboard_fd); keyboard != nullptr) {
    findings.keyboard_watched = true;
    findings.keyboard_ready = keyboard->revents != 0;
  }
  return findings;
}

}  // namespace

void PollInputWait::WaitForInput(double max_seconds) {
  pollfd watched[5];
  nfds_t count = 0;
  if (screen_fd_ >= 0) watched[count++] = pollfd{screen_fd_, POLLOUT, 0};
  if (board_fd_ >= 0)
    watched[count++] =
        pollfd{board_fd_, static_cast<short>((board_bytes_ ? POLLIN : 0) | (board_room_ ? POLLOUT : 0)), 0};
  for (int fd : {line_fd_, keyboard_fd_, signal_fd_}) {
    if (fd >= 0) watched[count++] = pollfd{fd, POLLIN, 0};
  }
  int ready = poll(watched, count, TimeoutMilliseconds(max_seconds));
  if (ready < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "poll");
  findings_ = FindingsOf(watched, count, ready, line_fd_, keyboard_fd_);
  // A signal that interrupted poll() has left its byte in the pipe as well.
  bool signalled =
      ready < 0 || (count > 0 && watched[count - 1].fd == signal_fd_ && (watched[count - 1].revents & POLLIN) != 0);
  if (signalled && signal_fd_ >= 0) {
    // One read is enough: bytes left over only wake the next wait early.
    char drained[64];
    [[maybe_unused]] ssize_t got = read(signal_fd_, drained, sizeof drained);
  }
}

}  // namespace vinta::platform
