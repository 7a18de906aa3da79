/*
 * Connects to a door's Unix socket and ties the sysop's terminal to it until he detaches or the
 * door goes. WatchNode checks the path and the peer's user, then passes the socket to
 * WatchConnected, which needs a welcome message before it touches the terminal. From there one
 * poll loop in WatchSession carries keys to the door, frames through a filter to the screen, and
 * window-size changes to the door as repaint requests. Each way out is a WatchOutcome, and the
 * destructors put the terminal and the SIGWINCH handler back.
 */
#include "platform/watch_client.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include "machine/watch_frame_filter.h"
#include "machine/watch_protocol.h"
#include "platform/run_file.h"
#include "platform/signals.h"
#include "platform/unix_socket.h"

namespace vinta::platform {
namespace {

using Kind = WatchOutcome::Kind;

constexpr int kWelcomeWaitMilliseconds = 5000;
// The first row below the node's 25. A window of 24 or 25 rows gets the note in its title alone.
constexpr int kNoteRow = 26;
constexpr char kEnterScreen[] = "\x1b[?1049h\x1b[0m\x1b[2J";
// Also shows the cursor again, in case the last frame left it hidden.
constexpr char kLeaveScreen[] = "\x1b[0m\x1b[?25h\x1b[?1049l";

// The window-size signal wakes the loop through a pipe of its own.
volatile std::sig_atomic_t resize_write_fd = -1;

// Runs inside a signal handler, so it does no more than write one byte, which is
// async-signal-safe. errno is put back because the interrupted code may be about to read it. The
// pipe is non-blocking: when it is full the byte is lost, but a wake-up is already waiting there.
void NoteResize(int) {
  int saved_errno = errno;
  char byte = 1;
  [[maybe_unused]] ssize_t written = write(resize_write_fd, &byte, 1);
  errno = saved_errno;
}

// The door's frames go straight to the sysop's terminal and his keys to the door, so
// the peer must be a process of his own, of root, or of the user whose run directory
// root named (root watching the board's doors): never merely whoever made the socket.
bool TrustedDoor(int socket, unsigned directory_owner) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return peer.uid == geteuid() || peer.uid == 0 || peer.uid == directory_owner;
}

// None means success here: socket_out then holds the connection. Otherwise the outcome to report
// comes back and socket_out is left as it was.
std::optional<WatchOutcome> Connect(const std::string& socket_path, unsigned directory_owner, Descriptor& socket_out) {
  const std::optional<sockaddr_un> address = UnixSocketAddress(socket_path);
  if (!address) return WatchOutcome{Kind::kNotRunning, "the name is too long"};
  if (std::string problem = SocketProblem(socket_path); !problem.empty())
    return WatchOutcome{Kind::kNotRunning, problem};
  Descriptor connection(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!connection.valid()) return WatchOutcome{Kind::kNotRunning, std::strerror(errno)};
  if (connect(connection.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
    if (errno == EACCES || errno == EPERM)
      return WatchOutcome{Kind::kRefused, socket_path + ": " + std::strerror(errno)};
    return WatchOutcome{Kind::kNotRunning, socket_path + ": " + std::strerror(errno)};
  }
  // SO_PEERCRED needs a connected peer, so the check follows connect; no byte has been exchanged
  // yet.
  if (!TrustedDoor(connection.get(), directory_owner))
    return WatchOutcome{Kind::kRefused, "its socket is served by a process of another user"};
  socket_out = std::move(connection);
  return std::nullopt;
}

// Reads one message, waiting up to the time; none at the end of the connection or
// when the time is up.
std::optional<machine::watch::Message> Receive(int socket, machine::watch::Reader& reader, int milliseconds) {
  for (;;) {
    // Asks the reader before waiting: one recv may bring several messages, and a poll would then
    // sleep although a whole message is already held. A message in pieces goes round again until
    // Next has it complete.
    if (auto message = reader.Next()) return message;
    pollfd readable{socket, POLLIN, 0};
    if (poll(&readable, 1, milliseconds) <= 0) return std::nullopt;
    char bytes[4096];
    ssize_t got = recv(socket, bytes, sizeof bytes, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    reader.Feed(bytes, static_cast<std::size_t>(got));
  }
}

bool SendAll(int socket, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // MSG_NOSIGNAL turns a closed peer into a failed send instead of a SIGPIPE that would end the
    // watcher. A short send goes on from done.
    ssize_t sent = send(socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    done += static_cast<std::size_t>(sent);
  }
  return true;
}

// The sysop's terminal while it watches: raw, on its alternate screen, put back after.
class WatchingTerminal {
 public:
  WatchingTerminal(int in, int out, std::string node) : in_(in), out_(out), node_(std::move(node)) {
    // When in is no terminal, raw_ stays false and the destructor leaves its modes alone. Raw mode
    // also turns off the signal keys, so Ctrl-C arrives as a byte for the door.
    if (tcgetattr(in_, &saved_) == 0) {
      raw_ = true;
      termios raw = saved_;
      cfmakeraw(&raw);
      tcsetattr(in_, TCSANOW, &raw);
    }
    Write(kEnterScreen);
  }
  ~WatchingTerminal() {
    Write(kLeaveScreen);
    if (raw_) tcsetattr(in_, TCSANOW, &saved_);
  }
  // A copy would leave the alternate screen and restore the modes a second time.
  WatchingTerminal(const WatchingTerminal&) = delete;
  WatchingTerminal& operator=(const WatchingTerminal&) = delete;

  void Write(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t written = write(out_, bytes.data() + done, bytes.size() - done);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return;
      done += static_cast<std::size_t>(written);
    }
  }
  // The note below the node's screen (when the window has the row) and in the title.
  void ShowNote(bool has_keys) {
    std::string note = "Node " + node_ + "  |  Ctrl-] detaches  |  " +
                       (has_keys ? "you have the keys" : "watching only: another watcher has the keys");
    std::string bytes = "\x1b]2;bbsvinta: " + note + "\a";
    winsize size{};
    if (ioctl(out_, TIOCGWINSZ, &size) == 0 && size.ws_row >= kNoteRow) {
      // Padded or cut to exactly 80 columns, so a shorter note covers a longer one. For node 3
      // with the keys the text has 48 characters and gets 32 blanks; without them it has 74 and
      // gets 6. The title was built before and carries no padding.
      note.resize(80, ' ');
      // Saved and restored, so the screen diff finds the cursor and colours as it left them.
      bytes +=
          "\x1b"
          "7\x1b[" +
          std::to_string(kNoteRow) + ";1H\x1b[0;30;47m" + note +
          "\x1b[0m\x1b"
          "8";
    }
    Write(bytes);
  }

 private:
  int in_;
  int out_;
  std::string node_;
  termios saved_{};
  bool raw_ = false;
};

class WatchSession {
 public:
  WatchSession(Descriptor socket, machine::watch::Reader reader, bool has_keys, int in, int out,
               const std::string& node)
      : socket_(std::move(socket)),
        reader_(std::move(reader)),
        has_keys_(has_keys),
        in_(in),
        terminal_(in, out, node) {}

  WatchOutcome Run(int resize_fd) {
    terminal_.ShowNote(has_keys_);
    // What came with the welcome.
    while (auto message = reader_.Next()) Take(*message);
    for (;;) {
      pollfd watched[4] = {
          {socket_.get(), POLLIN, 0}, {in_, POLLIN, 0}, {resize_fd, POLLIN, 0}, {SignalDescriptor(), POLLIN, 0}};
      // An interrupted poll falls through to the signal check below; revents were set to 0 above,
      // so no descriptor is read by mistake.
      if (poll(watched, 4, -1) < 0 && errno != EINTR) return {Kind::kLost, std::strerror(errno)};
      if (HangupReceived() || TerminateRequested()) return {Kind::kDetached, ""};
      if (watched[2].revents & POLLIN) Resized(resize_fd);
      // Keys come before messages, so a detach is obeyed even while frames keep arriving. POLLHUP
      // and POLLERR count as readable: the read then reports the end, where ignoring them would
      // make the loop spin.
      if (watched[1].revents & (POLLIN | POLLHUP | POLLERR)) {
        if (auto outcome = TakeKeys()) return *outcome;
      }
      if (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        if (auto outcome = TakeMessages()) return *outcome;
      }
    }
  }

 private:
  // A send that fails means the door has gone: the socket says so at the next wait.
  void Resized(int resize_fd) {
    char drained[64];
    // One read takes up to 64 wake-ups, so a burst of size changes asks for one repaint. Any left
    // over wake the loop again.
    [[maybe_unused]] ssize_t got = read(resize_fd, drained, sizeof drained);
    SendAll(socket_.get(), machine::watch::Encode(machine::watch::Kind::kRepaint, ""));
  }

  std::optional<WatchOutcome> TakeKeys() {
    char bytes[1024];
    ssize_t got = read(in_, bytes, sizeof bytes);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return std::nullopt;
    if (got <= 0) return WatchOutcome{Kind::kDetached, ""};
    std::string typed(bytes, static_cast<std::size_t>(got));
    // Keys before the detach key are still sent, those after it are dropped: with "ab", Ctrl-],
    // "cd" the position is 2 and "ab" goes out. At position 0 there is nothing to send. Without
    // the key, npos makes substr take everything. A watcher without the keys sends nothing but can
    // still detach.
    std::size_t detach = typed.find(kDetachKey);
    if (has_keys_ && detach != 0)
      SendAll(socket_.get(), machine::watch::Encode(machine::watch::Kind::kTyped, typed.substr(0, detach)));
    if (detach != std::string::npos) return WatchOutcome{Kind::kDetached, ""};
    return std::nullopt;
  }

  std::optional<WatchOutcome> TakeMessages() {
    char bytes[16384];
    ssize_t got = recv(socket_.get(), bytes, sizeof bytes, 0);
    if (got < 0 && errno == EINTR) return std::nullopt;
    if (got <= 0) {
      // The door's closing message is kept in ended_ and reported once the connection closes, so
      // frames that follow it are still drawn. A close without that message is a loss.
      if (ended_) return WatchOutcome{Kind::kEnded, *ended_};
      return WatchOutcome{Kind::kLost, ""};
    }
    reader_.Feed(bytes, static_cast<std::size_t>(got));
    while (auto message = reader_.Next()) Take(*message);
    // Checked after the loop, so whole messages that came before the bad bytes are still taken.
    if (reader_.broken()) return WatchOutcome{Kind::kLost, "the door sent something that is no message"};
    return std::nullopt;
  }

  void Take(const machine::watch::Message& message) {
    switch (message.kind) {
      case machine::watch::Kind::kFrame:
        terminal_.Write(frames_.Pass(message.payload));
        // Drawn again after each frame, which may have wiped the note's row.
        terminal_.ShowNote(has_keys_);
        break;
      case machine::watch::Kind::kKeys:
        // The keys can come to this watcher later, but has_keys_ never goes back to false.
        has_keys_ = true;
        terminal_.ShowNote(has_keys_);
        break;
      case machine::watch::Kind::kEnded: ended_ = message.payload; break;
      default: break;
    }
  }

  Descriptor socket_;
  machine::watch::Reader reader_;
  // The door may be the board user's process, not the sysop's own: only what a screen
  // diff draws reaches his terminal.
  machine::watch::FrameFilter frames_;
  bool has_keys_;
  int in_;
  std::optional<std::string> ended_;
  // Declared last, so it is destroyed first: the terminal is restored before the other members go.
  WatchingTerminal terminal_;
};

// The pipe and the handler that tell the watcher of a resized window.
class ResizeSignal {
 public:
  ResizeSignal() {
    int ends[2];
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return;
    read_end_ = Descriptor(ends[0]);
    write_end_ = Descriptor(ends[1]);
    // Set before the handler is installed, so that the handler finds a descriptor to write to.
    resize_write_fd = ends[1];
    struct sigaction action {};
    action.sa_handler = NoteResize;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &action, &previous_);
  }
  ~ResizeSignal() {
    if (!write_end_.valid()) return;
    // The old handler returns first. The pipe's ends are members and go after this body, so no
    // signal can reach NoteResize once they are closed.
    sigaction(SIGWINCH, &previous_, nullptr);
    resize_write_fd = -1;
  }
  int descriptor() const { return read_end_.get(); }

 private:
  Descriptor read_end_;
  Descriptor write_end_;
  struct sigaction previous_ {};
};

}  // namespace

WatchOutcome WatchConnected(Descriptor socket, const std::string& node, int in, int out) {
  machine::watch::Reader reader;
  std::optional<machine::watch::Message> welcome = Receive(socket.get(), reader, kWelcomeWaitMilliseconds);
  if (!welcome) return {Kind::kRefused, "the door did not answer"};
  if (welcome->kind == machine::watch::Kind::kRefused) return {Kind::kRefused, welcome->payload};
  if (welcome->kind != machine::watch::Kind::kWelcome) return {Kind::kRefused, "the door answered with something else"};
  // Declared before the session and so destroyed after it: the descriptor that Run polls stays
  // open throughout.
  ResizeSignal resize;
  // The reader moves along with the socket, as it may already hold messages that came in with the
  // welcome. A payload of "keys" gives this watcher the keyboard; any other means watching only.
  WatchSession session(std::move(socket), std::move(reader), welcome->payload == "keys", in, out, node);
  return session.Run(resize.descriptor());
}

WatchOutcome WatchNode(const std::string& socket_path, unsigned directory_owner, const std::string& node, int in,
                       int out) {
  Descriptor socket;
  if (auto failed = Connect(socket_path, directory_owner, socket)) return *failed;
  return WatchConnected(std::move(socket), node, in, out);
}

}  // namespace vinta::platform
