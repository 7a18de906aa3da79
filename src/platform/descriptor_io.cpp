#include "platform/descriptor_io.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <system_error>

namespace vinta::platform {
namespace {

// At most one pipe buffer per write: after POLLOUT a blocking pipe takes that much
// without blocking, so a descriptor shared in blocking mode cannot hang us.
constexpr std::size_t kWriteChunk = 4096;
// A socket is written with MSG_DONTWAIT, which never blocks whatever the
// descriptor's mode: it takes as much of a listing as its buffer holds.
constexpr std::size_t kSocketChunk = std::size_t{64} * 1024;

// poll() fails only for bad arguments or lack of memory: a fault, not a hang-up.
[[noreturn]] void ThrowPollFailure() { throw std::system_error(errno, std::generic_category(), "poll"); }

short PollOnce(int fd, short events, int timeout_milliseconds) {
  pollfd watched{fd, events, 0};
  int ready = poll(&watched, 1, timeout_milliseconds);
  if (ready < 0) {
    if (errno == EINTR) return 0;
    ThrowPollFailure();
  }
  return ready == 0 ? 0 : watched.revents;
}

constexpr short kHangupEvents = POLLHUP | POLLERR | POLLNVAL;

long WriteResult(ssize_t written) {
  if (written >= 0) return written;
  return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

// One write of at most a chunk: the count, 0 when the device had no room, -1 on an error.
long WriteChunk(int fd, const std::uint8_t* data, std::size_t count) {
  return WriteResult(write(fd, data, std::min(count, kWriteChunk)));
}

long SendChunk(int fd, const std::uint8_t* data, std::size_t count) {
  return WriteResult(send(fd, data, std::min(count, kSocketChunk), MSG_DONTWAIT | MSG_NOSIGNAL));
}

long WhenRoom(int fd, double wait_seconds, auto write_once) {
  int milliseconds = wait_seconds > 0 ? static_cast<int>(std::ceil(wait_seconds * 1000.0)) : 0;
  short events = PollOnce(fd, POLLOUT, milliseconds);
  if (events & kHangupEvents) return -1;
  if ((events & POLLOUT) == 0) return 0;
  return write_once();
}

}  // namespace

int ReadArrived(int fd, std::uint8_t* buffer, int max) {
  if (max <= 0) return 0;
  short events = PollOnce(fd, POLLIN, 0);
  if (events == 0) return 0;
  if ((events & POLLIN) == 0) return -1;
  return ReadNow(fd, buffer, max);
}

int ReadNow(int fd, std::uint8_t* buffer, int max) {
  if (max <= 0) return 0;
  ssize_t got = read(fd, buffer, static_cast<std::size_t>(max));
  if (got > 0) return static_cast<int>(got);
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
  return -1;
}

long WriteWhenRoom(int fd, const std::uint8_t* data, std::size_t count, double wait_seconds) {
  if (count == 0) return 0;
  return WhenRoom(fd, wait_seconds, [&] { return WriteChunk(fd, data, count); });
}

long SendWhenRoom(int fd, const std::uint8_t* data, std::size_t count, double wait_seconds) {
  if (count == 0) return 0;
  const long sent = SendChunk(fd, data, count);
  return sent != 0 ? sent : WhenRoom(fd, wait_seconds, [&] { return SendChunk(fd, data, count); });
}

bool IsSocket(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode);
}

long WriteNow(int fd, const std::uint8_t* data, std::size_t count, double wait_seconds) {
  if (count == 0) return 0;
  long written = WriteChunk(fd, data, count);
  return written != 0 ? written : WriteWhenRoom(fd, data, count, wait_seconds);
}

bool HasHungUp(int fd, int other_fd) {
  pollfd watched[] = {{fd, 0, 0}, {other_fd, 0, 0}};
  if (poll(watched, 2, 0) < 0) {
    if (errno == EINTR) return false;
    ThrowPollFailure();
  }
  return ((watched[0].revents | watched[1].revents) & kHangupEvents) != 0;
}

int ReceiveNow(int fd, std::uint8_t* buffer, int max) {
  if (max <= 0) return 0;
  const ssize_t got = recv(fd, buffer, static_cast<std::size_t>(max), MSG_DONTWAIT);
  if (got > 0) return static_cast<int>(got);
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return 0;
  return -1;
}

}  // namespace vinta::platform
