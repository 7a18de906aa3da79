#include "platform/transfer_relay.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/descriptor.h"
#include "platform/shell_command.h"
#include "platform/signals.h"

namespace vinta::platform {
namespace {

// How often the relay looks at the hang-up flags and whether the program has ended.
constexpr int kLookMilliseconds = 100;
constexpr double kLookSeconds = kLookMilliseconds / 1000.0;

// Copies between the connection and the door's end of the pair until the program's
// end is closed (the program and everything it started are gone), the caller is
// gone, or the caller has taken none of the program's bytes for longer than the
// session allows.
class Relay {
 public:
  Relay(SocketConnection& connection, int program_stream, const std::atomic<bool>& program_ended, double stall_seconds)
      : connection_(connection),
        stream_(program_stream),
        program_ended_(program_ended),
        stall_limit_(std::chrono::duration<double>(stall_seconds)) {}

  void Run() {
    while (Step()) {
    }
    // The program must not wait for a caller who is gone, nor we for the program.
    shutdown(stream_, SHUT_RDWR);
  }
  // The relay ended because the caller stopped taking the program's bytes.
  bool caller_stalled() const { return caller_stalled_; }

 private:
  // One round; false when the relay is over.
  bool Step() {
    if (HangupReceived() || TerminateRequested()) return false;
    pollfd watched[2] = {{connection_.input(), static_cast<short>(to_program_.empty() ? POLLIN : 0), 0},
                         {stream_, static_cast<short>(POLLIN | (to_program_.empty() ? 0 : POLLOUT)), 0}};
    int ready = poll(watched, 2, kLookMilliseconds);
    if (ready < 0) return errno == EINTR;
    // After the program has ended only its last bytes are wanted: a quiet round ends it.
    if (ready == 0) return !program_ended_;
    if (watched[0].revents != 0 && !FromCaller()) return false;
    if ((watched[1].revents & POLLOUT) != 0 && !ToProgram()) return false;
    if ((watched[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) return FromProgram();
    return true;
  }

  bool FromCaller() {
    std::uint8_t bytes[4096];
    int got = connection_.ReadAvailable(bytes, sizeof bytes);
    if (got < 0) return false;
    to_program_.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(got));
    return true;
  }

  // The program may be slow to read: what it does not take now waits, and the
  // caller's side is not read meanwhile, so the relay never blocks on it.
  bool ToProgram() {
    ssize_t written = send(stream_, to_program_.data(), to_program_.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (written < 0) return errno == EAGAIN || errno == EINTR;
    to_program_.erase(0, static_cast<std::size_t>(written));
    return true;
  }

  bool FromProgram() {
    std::uint8_t bytes[4096];
    ssize_t got = recv(stream_, bytes, sizeof bytes, MSG_DONTWAIT);
    if (got < 0) return errno == EAGAIN || errno == EINTR;
    if (got == 0) return false;
    return ToCaller(bytes, static_cast<std::size_t>(got));
  }

  // Meanwhile the program waits for its stream, and the caller's bytes wait in the
  // socket: a caller who takes nothing is waited for only as long as he may stall.
  bool ToCaller(const std::uint8_t* bytes, std::size_t count) {
    auto moved = std::chrono::steady_clock::now();
    while (count > 0) {
      if (HangupReceived() || TerminateRequested()) return false;
      const long written = connection_.WriteSome(bytes, count, kLookSeconds);
      if (written < 0) return false;
      const auto now = std::chrono::steady_clock::now();
      if (written > 0) {
        bytes += written;
        count -= static_cast<std::size_t>(written);
        moved = now;
      } else if (now - moved > stall_limit_) {
        caller_stalled_ = true;
        return false;
      }
    }
    return true;
  }

  SocketConnection& connection_;
  int stream_;
  const std::atomic<bool>& program_ended_;
  const std::chrono::duration<double> stall_limit_;
  std::string to_program_;
  bool caller_stalled_ = false;
};

}  // namespace

CommandOutcome RunRelayedCommand(const std::string& command, SocketConnection& connection, double stall_seconds,
                                 const BoardOwner& owner) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    CommandOutcome outcome;
    outcome.problem = std::string("cannot make the program's stream: ") + std::strerror(errno);
    return outcome;
  }
  Descriptor door_end(ends[0]);
  Descriptor program_end(ends[1]);
  connection.SetNewlines(machine::TelnetFilter::Newlines::kStream);
  std::atomic<bool> program_ended = false;
  Relay relay(connection, door_end.get(), program_ended, stall_seconds);
  std::thread relaying([&relay] { relay.Run(); });
  CommandOutcome outcome = RunShellCommandOn(command, program_end.get(), owner);
  // Only the program's copies keep its end open now: their closing ends the stream.
  program_end.Close();
  program_ended = true;
  relaying.join();
  connection.SetNewlines(machine::TelnetFilter::Newlines::kEnter);
  outcome.caller_stalled = relay.caller_stalled();
  return outcome;
}

}  // namespace vinta::platform
