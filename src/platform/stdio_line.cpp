#include "platform/stdio_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/descriptor_io.h"
#include "platform/signals.h"
#include "platform/terminal_modes.h"

namespace vinta::platform {
namespace {

constexpr int kCallerInput = 0;
constexpr int kCallerOutput = 1;

// A terminal put into raw mode, with the modes to put back.
struct SavedTerminal {
  int fd;
  termios found;
};

// Puts the terminals back as they were found. A terminal that has hung up refuses this;
// its modes no longer matter then.
void RestoreAll(const std::vector<SavedTerminal>& terminals) {
  for (const SavedTerminal& terminal : terminals) tcsetattr(terminal.fd, TCSANOW, &terminal.found);
}

// The process's standard input and output, as Linux BBS software hands them to a door.
// They belong to the board: never closed, and their open file descriptions (shared with
// the board and inherited by transfer programs) keep their blocking mode.
class StdioLine final : public Line {
 public:
  explicit StdioLine(std::vector<SavedTerminal> terminals)
      : terminals_(std::move(terminals)), output_is_socket_(IsSocket(kCallerOutput)) {}
  ~StdioLine() override { Release(); }

  int ReadAvailable(std::uint8_t* buffer, int max) override {
    if (released_ || lost_) return -1;
    int got = ReadArrived(kCallerInput, buffer, max);
    if (got < 0) lost_ = true;
    return got;
  }

  long WriteSome(const std::uint8_t* data, std::size_t count, double wait_seconds) override {
    if (released_ || lost_) return -1;
    long written = output_is_socket_ ? SendWhenRoom(kCallerOutput, data, count, wait_seconds)
                                     : WriteWhenRoom(kCallerOutput, data, count, wait_seconds);
    if (written < 0) lost_ = true;
    return written;
  }

  bool CarrierPresent() override {
    if (released_ || lost_) return false;
    if (HasHungUp(kCallerInput, kCallerOutput)) lost_ = true;
    return !lost_;
  }

  bool ClearToSend() override { return true; }

  int InputDescriptor() const override { return released_ ? -1 : kCallerInput; }

  void Release() override {
    if (released_) return;
    released_ = true;
    RestoreAll(terminals_);
  }

  int ChildInput() const override { return kCallerInput; }
  int ChildOutput() const override { return kCallerOutput; }
  std::string DevicePath() const override { return ""; }

 private:
  std::vector<SavedTerminal> terminals_;
  const bool output_is_socket_;  // a board's telnet socket, or a socketpair
  bool released_ = false;
  bool lost_ = false;
};

bool IsOpen(int fd) { return fcntl(fd, F_GETFL) != -1; }

bool SameTerminal(int first, int second) {
  struct stat a {};
  struct stat b {};
  return fstat(first, &a) == 0 && fstat(second, &b) == 0 && a.st_rdev == b.st_rdev;
}

// Puts fd into raw mode when it is a terminal (BBS software often hands a door a pty in
// cooked mode with echo on) and remembers how it was.
bool MakeRawIfTerminal(int fd, std::vector<SavedTerminal>& terminals, std::string& reason) {
  termios found{};
  if (!isatty(fd) || tcgetattr(fd, &found) != 0) return true;
  termios raw = RawModes(found);
  if (tcsetattr(fd, TCSANOW, &raw) != 0) {
    reason = std::string("cannot set the terminal modes of the standard input/output: ") + std::strerror(errno);
    return false;
  }
  terminals.push_back({fd, found});
  return true;
}

}  // namespace

std::unique_ptr<Line> OpenStdioLine(std::string& reason) {
  if (!IsOpen(kCallerInput) || !IsOpen(kCallerOutput)) {
    reason = "standard input or output is not open";
    return nullptr;
  }
  IgnoreBrokenPipe();
  std::vector<SavedTerminal> terminals;
  bool raw = MakeRawIfTerminal(kCallerInput, terminals, reason);
  if (raw && isatty(kCallerOutput) && !SameTerminal(kCallerInput, kCallerOutput)) {
    raw = MakeRawIfTerminal(kCallerOutput, terminals, reason);
  }
  if (!raw) {
    RestoreAll(terminals);
    return nullptr;
  }
  return std::make_unique<StdioLine>(std::move(terminals));
}

}  // namespace vinta::platform
