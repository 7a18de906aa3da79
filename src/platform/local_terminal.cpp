#include "platform/local_terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "machine/screen_diff.h"
#include "machine/small_window.h"
#include "platform/descriptor_io.h"

namespace vinta::platform {
namespace {

constexpr char kControllingTerminal[] = "/dev/tty";
constexpr char kCallersLine[] = "it is the caller's line";
// Ends an escape sequence that was cut off (CAN), for the goodbye to a terminal
// that never took all of the last frame.
constexpr char kCancelSequence[] = "\x18";
// Colours reset and the cursor shown; the move to the row the shell goes on at follows.
constexpr char kLeaveScreen[] = "\x1b[0m\x1b[?25h\x1b[";

double MonotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A cell that shows nothing: no glyph on a black background.
bool LooksBlank(const machine::Cell& cell) {
  bool no_glyph = cell.character == ' ' || cell.character == 0 || cell.character == 255;
  return no_glyph && (cell.attribute & 0x70) == 0;
}

// The row below the last one that shows anything; 1 for an empty screen.
int RowBelowShown(const machine::Frame& frame) {
  for (int row = machine::Frame::kRows; row >= 1; --row)
    for (int column = 1; column <= machine::Frame::kColumns; ++column)
      if (!LooksBlank(frame.At(row, column))) return row + 1;
  return 1;
}

// The bytes that leave the cursor at column 1 of row (a row past the screen: a new
// line below its last row), built without allocating, for Close.
std::size_t LeaveSequence(int row, char (&bytes)[32]) {
  std::size_t length = 0;
  for (const char* at = kLeaveScreen; *at != '\0'; ++at) bytes[length++] = *at;
  bool below = row > machine::Frame::kRows;
  if (below) row = machine::Frame::kRows;
  if (row >= 10) bytes[length++] = static_cast<char>('0' + row / 10);
  bytes[length++] = static_cast<char>('0' + row % 10);
  for (const char* at = below ? ";1H\r\n" : ";1H"; *at != '\0'; ++at) bytes[length++] = *at;
  return length;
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

LocalTerminal::LocalTerminal(std::optional<std::string> setting, int caller_line) {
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
  if (!isatty(descriptor)) {
    if (named) problem_ = path + ": not a terminal";
    close(descriptor);
    return;
  }
  descriptor_ = descriptor;
  path_ = path;
  named_ = named;
  if (caller_line >= 0) {
    std::optional<DeviceIdentity> line = IdentityOfDescriptor(caller_line);
    if (line) LetGoIfCallerLine({*line});
  }
  if (!headless()) EnterRawMode();
}

bool LocalTerminal::IsOneOf(const std::vector<DeviceIdentity>& devices) const {
  std::optional<DeviceIdentity> mine = IdentityOfDescriptor(descriptor_);
  return mine && std::find(devices.begin(), devices.end(), *mine) != devices.end();
}

void LocalTerminal::LetGoIfCallerLine(const std::vector<DeviceIdentity>& line_devices) {
  if (headless() || !IsOneOf(line_devices)) return;
  // The caller must get nothing of the sysop's: the modes go back as they were
  // found, and no screen sequence is written.
  if (saved_modes_) tcsetattr(descriptor_, TCSANOW, &saved_modes_->modes);
  close(descriptor_);
  descriptor_ = -1;
  if (named_) problem_ = path_ + ": " + kCallersLine;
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
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(descriptor_, TCSANOW, &raw) != 0) GoneAway("cannot set the terminal's modes");
}

void LocalTerminal::Close() noexcept {
  if (descriptor_ < 0) return;
  if (!unsent_.empty()) WriteOnce(descriptor_, kCancelSequence, sizeof kCancelSequence - 1);
  char leave[32];
  WriteOnce(descriptor_, leave, LeaveSequence(row_below_shown_, leave));
  Release();
}

void LocalTerminal::Release() noexcept {
  if (saved_modes_) tcsetattr(descriptor_, TCSANOW, &saved_modes_->modes);
  close(descriptor_);
  descriptor_ = -1;
}

void LocalTerminal::Finish(const machine::VideoMemory& video, double grace_seconds) {
  // A terminal busy when the session ends (a slow emulator, a loaded machine) would
  // lose the session's last words and the goodbye: they wait for it, as they do for
  // the caller, once nothing else is left to hold up.
  if (SendUnsent(grace_seconds)) {
    Render(video);
    char leave[32];
    unsent_.append(leave, LeaveSequence(row_below_shown_, leave));
    if (SendUnsent(grace_seconds)) {
      Release();
      return;
    }
  }
  Close();
}

bool LocalTerminal::SendUnsent(double grace_seconds) {
  double last_taken = MonotonicSeconds();
  while (!headless() && !unsent_.empty()) {
    const double left = last_taken + grace_seconds - MonotonicSeconds();
    if (left <= 0) return false;
    const long written =
        WriteWhenRoom(descriptor_, reinterpret_cast<const std::uint8_t*>(unsent_.data()), unsent_.size(), left);
    if (written < 0) {
      unsent_.clear();
      HungUp();
    } else if (written > 0) {
      unsent_.erase(0, static_cast<std::size_t>(written));
      last_taken = MonotonicSeconds();
    }
  }
  return !headless();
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

void LocalTerminal::Render(const machine::VideoMemory& video) {
  // A terminal that has not taken the last frame (Scroll Lock, XOFF, nobody
  // reading) gets no new one: the caller's session must never wait for it.
  if (headless() || !Send("")) return;
  // A resized terminal may have moved or lost what it showed: paint it all again.
  if (WindowSizeChanged()) shown_.reset();
  // A window that reports no size (0) is taken to be big enough.
  int rows = window_rows_ > 0 && window_rows_ < machine::Frame::kRows ? window_rows_ : machine::Frame::kRows;
  machine::Frame next = machine::FitToWindow(video.Snapshot(), rows);
  if (shown_ && *shown_ == next) return;
  // The frame counts as shown from here: a rest kept back goes out before anything
  // else, so the terminal gets there whole, escape sequences and all.
  std::string bytes = machine::ScreenDiff(shown_, next, rows);
  shown_ = next;
  // In a window smaller than the screen the status line is on its last row.
  const int below = RowBelowShown(next);
  row_below_shown_ = below > rows ? machine::Frame::kRows + 1 : below;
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

machine::PcKey LocalTerminal::Poll() {
  ReadKeys();
  return decoder_.Next(MonotonicSeconds());
}

int LocalTerminal::PendingMilliseconds() const { return decoder_.PendingMilliseconds(MonotonicSeconds()); }

}  // namespace vinta::platform
