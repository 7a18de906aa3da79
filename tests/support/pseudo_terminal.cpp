/*
 * Gives a test the master side of a new pty while a door opens the slave device by its path. Type
 * writes to the master, and the receiving methods share ReadInto, which does one poll and one
 * read. WaitFor and Drain collect into received_, whereas Receive and ReceiveBurst return their
 * bytes without recording them there. HangUp closes the master, after which reads bring nothing
 * and writes throw.
 */
#include "support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "support/child_process.h"

namespace vinta::testing {
namespace {

[[noreturn]] void Fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

bool MakeRaw(int descriptor) {
  termios modes{};
  if (tcgetattr(descriptor, &modes) != 0) return false;
  cfmakeraw(&modes);
  return tcsetattr(descriptor, TCSANOW, &modes) == 0;
}

}  // namespace

PseudoTerminal::PseudoTerminal() : PseudoTerminal(Options{}) {}

PseudoTerminal::PseudoTerminal(Options options) {
  // Close-on-exec: door processes started later must not hold the master open,
  // or closing it would be no hang-up.
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) Fail("posix_openpt");
  char* name = ptsname(master_);
  if (name == nullptr) Fail("ptsname");
  device_ = name;
  // The device is opened even when it will not be held, because the raw modes are set through it.
  // O_NOCTTY keeps it from becoming the test's controlling terminal.
  int device = open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (device < 0) Fail("open pty device");
  if (options.raw && !MakeRaw(device)) {
    // close may overwrite errno, which Fail reports.
    int error = errno;
    close(device);
    errno = error;
    Fail("raw pty");
  }
  if (options.hold_device) {
    device_fd_ = device;
  } else {
    close(device);
  }
  SetWindowSize(25, 80);
}

PseudoTerminal::~PseudoTerminal() {
  // Harmless after an explicit hang-up, since HangUp leaves master_ at -1.
  HangUp();
  if (device_fd_ >= 0) close(device_fd_);
}

void PseudoTerminal::Type(std::string_view bytes) {
  while (!bytes.empty()) {
    // A write may take only part of the bytes; the loop sends the remainder.
    ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) Fail("write to pty");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool PseudoTerminal::ReadInto(std::string& out, double timeout_seconds) {
  if (master_ < 0) return false;
  // Fractions of a millisecond are cut off, so 0.0005 s becomes 0 and poll merely looks without
  // waiting.
  int wait = std::max(0, static_cast<int>(timeout_seconds * 1000));
  pollfd ready{master_, POLLIN, 0};
  int count;
  // A signal restarts the poll with the full wait, so the total can exceed the timeout.
  while ((count = poll(&ready, 1, wait)) < 0 && errno == EINTR) {
  }
  // Without POLLIN, a hang-up alone counts as nothing received.
  if (count <= 0 || !(ready.revents & POLLIN)) return false;
  char buffer[4096];
  ssize_t got = read(master_, buffer, sizeof buffer);
  if (got <= 0) return false;
  out.append(buffer, static_cast<std::size_t>(got));
  return true;
}

std::string PseudoTerminal::Receive(double seconds, std::size_t want) {
  std::string received;
  double deadline = MonotonicSeconds() + seconds;
  // The size is checked between reads, so the result can exceed want by most of a 4096-byte
  // buffer.
  while (received.size() < want) {
    double left = deadline - MonotonicSeconds();
    if (left < 0 || !ReadInto(received, left)) break;
  }
  return received;
}

std::string PseudoTerminal::ReceiveBurst(double first_byte_seconds) {
  std::string received;
  // Only the first read gets the caller's wait; later ones get 50 ms each.
  double wait = first_byte_seconds;
  while (ReadInto(received, wait)) wait = 0.05;  // the rest of a burst follows at once
  return received;
}

bool PseudoTerminal::WaitFor(std::string_view marker, double timeout_seconds) {
  // A read that brings nothing is no end: the door may still write before the time is up.
  return received_.WaitFor(marker, timeout_seconds, [this](std::string& text, double left) {
    ReadInto(text, left);
    return true;
  });
}

void PseudoTerminal::Drain(double seconds) {
  double deadline = MonotonicSeconds() + seconds;
  // Appends without moving the consumed mark, so these bytes still show in Unconsumed().
  for (double left = seconds; left > 0; left = deadline - MonotonicSeconds()) ReadInto(received_.all(), left);
}

// Needs hold_device: without it the descriptor is -1 and the ioctl fails, which throws.
int PseudoTerminal::WaitingAtDoor() const {
  int waiting = 0;
  if (ioctl(device_fd_, FIONREAD, &waiting) != 0) Fail("FIONREAD");
  return waiting;
}

// Without hold_device, poll ignores the negative descriptor and the answer is false.
bool PseudoTerminal::RoomAtDoor() const {
  pollfd room{device_fd_, POLLOUT, 0};
  if (poll(&room, 1, 0) < 0) Fail("poll for room");
  return (room.revents & POLLOUT) != 0;
}

void PseudoTerminal::SetWindowSize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (ioctl(master_, TIOCSWINSZ, &size) != 0) Fail("TIOCSWINSZ");
}

int PseudoTerminal::Run(const std::vector<std::string>& argv, const std::string& directory,
                        double timeout_seconds) {
  std::vector<char*> args;
  // The pointers refer to argv's own strings, which outlive the exec call.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) Fail("fork");
  if (pid == 0) {
    // dup2 clears close-on-exec on the copies, so the program keeps the pty as 0 and 1 although
    // master_ itself closes at exec. Exit codes 126 (set-up) and 127 (exec) reach the caller like
    // the program's own.
    if (dup2(master_, 0) < 0 || dup2(master_, 1) < 0 || chdir(directory.c_str()) != 0) _exit(126);
    execvp(args[0], args.data());
    _exit(127);
  }
  int code = WaitForChild(pid, timeout_seconds);
  if (code == -1) {
    kill(pid, SIGKILL);
    // Reaps the killed child so that no zombie is left.
    waitpid(pid, nullptr, 0);
  }
  return code;
}

void PseudoTerminal::HangUp() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}

}  // namespace vinta::testing
