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

}  // namespace

void PollInputWait::WaitForInput(double max_seconds) {
  pollfd watched[5];
  nfds_t count = 0;
  if (screen_fd_ >= 0) watched[count++] = pollfd{screen_fd_, POLLOUT, 0};
  if (board_fd_ >= 0) watched[count++] = pollfd{board_fd_, static_cast<short>(POLLIN | (board_room_ ? POLLOUT : 0)), 0};
  for (int fd : {line_fd_, keyboard_fd_, signal_fd_}) {
    if (fd >= 0) watched[count++] = pollfd{fd, POLLIN, 0};
  }
  int ready = poll(watched, count, TimeoutMilliseconds(max_seconds));
  if (ready < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "poll");
  // A signal that interrupted poll() has left its byte in the pipe as well.
  bool signalled = ready < 0 || (count > 0 && watched[count - 1].fd == signal_fd_ &&
                                 (watched[count - 1].revents & POLLIN) != 0);
  if (signalled && signal_fd_ >= 0) {
    // One read is enough: bytes left over only wake the next wait early.
    char drained[64];
    [[maybe_unused]] ssize_t got = read(signal_fd_, drained, sizeof drained);
  }
}

}  // namespace vinta::platform
