#include "platform/local_terminal.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "platform/screen_diff.h"

namespace vinta::platform {
namespace {

constexpr char kControllingTerminal[] = "/dev/tty";
// Ends an escape sequence that was cut off (CAN), for the goodbye to a terminal
// that never took all of the last frame.
constexpr char kCancelSequence[] = "\x18";
constexpr char kEnterAlternateScreen[] = "\x1b[?1049h";
constexpr char kLeaveAlternateScreen[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
// Without the alternate screen the shell carries on below the door's screen.
constexpr char kLeaveScreen[] = "\x1b[0m\x1b[?25h\x1b[25;1H\r\n";

double MonotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool SameDevice(int first, int second) {
  // Opened as /dev/tty a descriptor reports /dev/tty's own device number, not the
  // terminal's; but tcgetsid succeeds only on descriptors of the controlling
  // terminal, and a session has one.
  if (tcgetsid(first) != -1 && tcgetsid(second) != -1) return true;
  struct stat a {}, b {};
  if (fstat(first, &a) != 0 || fstat(second, &b) != 0) return false;
  if (S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode)) return a.st_rdev == b.st_rdev;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// One attempt at the whole text, retried only when a signal interrupted it.
void WriteOnce(int descriptor, const char* text, std::size_t length) {
  while (length > 0) {
    ssize_t written = write(descriptor, text, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

}  // namespace

struct LocalTerminal::SavedModes {
  termios modes;
};

std::optional<std::string> LocalTerminal::SettingFromEnvironment() {
  const char* value = std::getenv("VINTA_LOCAL");
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

LocalTerminal::LocalTerminal(std::optional<std::string> setting, int caller_line, Options options)
    : options_(options) {
  if (!setting || setting->empty()) {
    Open(kControllingTerminal, false, caller_line);
  } else if (*setting != "none") {
    Open(*setting, true, caller_line);
  }
}

LocalTerminal::~LocalTerminal() { Close(); }

void LocalTerminal::Open(const std::string& path, bool named, int caller_line) {
  int descriptor = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    // Having no controlling terminal is the ordinary case of a door started by a board.
    if (named) problem_ = path + ": " + std::strerror(errno);
    return;
  }
  const char* refusal = nullptr;
  if (!isatty(descriptor)) refusal = "not a terminal";
  else if (caller_line >= 0 && SameDevice(descriptor, caller_line)) refusal = "it is the caller's line";
  if (refusal) {
    if (named) problem_ = path + ": " + refusal;
    close(descriptor);
    return;
  }
  descriptor_ = descriptor;
  EnterRawMode();
  if (!headless() && options_.alternate_screen) Send(kEnterAlternateScreen);
}

void LocalTerminal::EnterRawMode() {
  termios found{};
  if (tcgetattr(descriptor_, &found) != 0) {
    GoneAway("cannot read the terminal's modes");
    return;
  }
  saved_modes_ = std::make_unique<SavedModes>(SavedModes{found});
  termios raw = found;
  // No echo, no line editing, and no signals from keys: Ctrl-C is the sysop's key.
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~OPOST;
  raw.c_cflag = (raw.c_cflag & ~(CSIZE | PARENB)) | CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(descriptor_, TCSANOW, &raw) != 0) GoneAway("cannot set the terminal's modes");
}

void LocalTerminal::Close() noexcept {
  if (descriptor_ < 0) return;
  if (!unsent_.empty()) WriteOnce(descriptor_, kCancelSequence, sizeof kCancelSequence - 1);
  if (options_.alternate_screen) WriteOnce(descriptor_, kLeaveAlternateScreen, sizeof kLeaveAlternateScreen - 1);
  else WriteOnce(descriptor_, kLeaveScreen, sizeof kLeaveScreen - 1);
  if (saved_modes_) tcsetattr(descriptor_, TCSANOW, &saved_modes_->modes);
  close(descriptor_);
  descriptor_ = -1;
}

void LocalTerminal::GoneAway(const char* what) {
  problem_ = what;
  close(descriptor_);
  descriptor_ = -1;
}

void LocalTerminal::HungUp() {
  GoneAway("the terminal went away");
  gone_ = true;
}

bool LocalTerminal::WindowSizeChanged() {
  winsize size{};
  if (ioctl(descriptor_, TIOCGWINSZ, &size) != 0) return false;
  bool changed = size.ws_row != window_rows_ || size.ws_col != window_columns_;
  window_rows_ = size.ws_row;
  window_columns_ = size.ws_col;
  return changed;
}

void LocalTerminal::Render(const VideoMemory& video) {
  // A terminal that has not taken the last frame (Scroll Lock, XOFF, nobody
  // reading) gets no new one: the caller's session must never wait for it.
  if (headless() || !Send("")) return;
  // A resized terminal may have moved or lost what it showed: paint it all again.
  if (WindowSizeChanged()) shown_.reset();
  Frame next = video.Snapshot();
  if (shown_ && *shown_ == next) return;
  // The frame counts as shown from here: a rest kept back goes out before anything
  // else, so the terminal gets there whole, escape sequences and all.
  std::string bytes = ScreenDiff(shown_, next);
  shown_ = next;
  Send(bytes);
}

void LocalTerminal::Bell() {
  // A bell behind a frame the terminal has not taken would come late: it is dropped.
  if (!headless() && unsent_.empty()) Send("\a");
}

bool LocalTerminal::Send(const std::string& bytes) {
  unsent_ += bytes;
  std::size_t done = 0;
  while (done < unsent_.size()) {
    ssize_t written = write(descriptor_, unsent_.data() + done, unsent_.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    unsent_.clear();
    HungUp();
    return false;
  }
  unsent_.erase(0, done);
  return unsent_.empty();
}

void LocalTerminal::ReadKeys() {
  std::uint8_t bytes[256];
  while (!headless()) {
    ssize_t count = read(descriptor_, bytes, sizeof bytes);
    if (count > 0) {
      decoder_.Feed(bytes, static_cast<std::size_t>(count), MonotonicSeconds());
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    HungUp();
  }
}

PcKey LocalTerminal::Poll() {
  ReadKeys();
  return decoder_.Next(MonotonicSeconds());
}

int LocalTerminal::PendingMilliseconds() const { return decoder_.PendingMilliseconds(MonotonicSeconds()); }

}  // namespace vinta::platform
