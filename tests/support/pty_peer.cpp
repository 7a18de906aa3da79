/*
 * Plays the far end of a pseudo-terminal and starts the processes that talk over it. Bytes read
 * from the master gather in one string, and a consumed position marks how far earlier waits have
 * got, so successive waits find successive markers. Child processes are started by fork and exec
 * and polled with waitpid against a monotonic deadline. The peer has to exist first, since its
 * device name is what a door is given to open.
 */
#include "support/pty_peer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace vinta::testing {
namespace {

// Seconds on a clock that changes to the wall time do not move, so deadlines hold.
double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

}  // namespace

PtyPeer::PtyPeer() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("no pty");
  // Door processes started later must not hold the master open: closing it is the hang-up.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  device_ = ptsname(master_);
  // The far end is raw too: what the door sends arrives unchanged.
  termios modes{};
  // The settings belong to the terminal, not to this descriptor, so they remain after it is closed
  // below.
  int slave = open(device_.c_str(), O_RDWR | O_NOCTTY);
  if (slave >= 0 && tcgetattr(slave, &modes) == 0) {
    cfmakeraw(&modes);
    tcsetattr(slave, TCSANOW, &modes);
  }
  if (slave >= 0) close(slave);
}

PtyPeer::~PtyPeer() { HangUp(); }

void PtyPeer::Type(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A failed write ends the call quietly, as when the line has been hung up.
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool PtyPeer::ReadSome(double timeout_seconds) {
  if (master_ < 0) return false;
  pollfd watch{master_, POLLIN, 0};
  int ready = poll(&watch, 1, static_cast<int>(timeout_seconds * 1000));
  if (ready <= 0) return false;
  char buffer[4096];
  ssize_t got = read(master_, buffer, sizeof buffer);
  if (got <= 0) return false;
  received_.append(buffer, static_cast<std::size_t>(got));
  return true;
}

bool PtyPeer::WaitFor(std::string_view marker, double timeout_seconds) {
  double deadline = MonotonicSeconds() + timeout_seconds;
  for (;;) {
    // The search restarts at the consumed position after every read, so a marker split between two
    // reads is still found. With "ab>cd>" received, a first wait for ">" consumes 3 bytes and a
    // second one 6.
    std::size_t at = received_.find(marker, consumed_);
    if (at != std::string::npos) {
      consumed_ = at + marker.size();
      return true;
    }
    double left = deadline - MonotonicSeconds();
    if (left <= 0) return false;
    // A failed read alone does not end the wait: the master can report an error while nobody has
    // the device open, and the door may open it later.
    if (!ReadSome(left) && MonotonicSeconds() >= deadline) return false;
  }
}

void PtyPeer::Drain(double seconds) {
  double deadline = MonotonicSeconds() + seconds;
  for (double left = seconds; left > 0; left = deadline - MonotonicSeconds()) ReadSome(left);
}

namespace {

// Waits for a child until the time is up; its exit code, -1 (killed at the end of
// the time) or -2 (ended by a signal).
int WaitForChild(pid_t pid, double timeout_seconds) {
  double deadline = MonotonicSeconds() + timeout_seconds;
  for (;;) {
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child runs, so the loop looks again after 10 ms.
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    if (MonotonicSeconds() >= deadline) {
      kill(pid, SIGKILL);
      // SIGKILL cannot be caught, so this blocking wait ends soon and leaves no zombie.
      waitpid(pid, nullptr, 0);
      return -1;
    }
    timespec pause{0, 10'000'000};
    nanosleep(&pause, nullptr);
  }
}

}  // namespace

int PtyPeer::Run(const std::vector<std::string>& argv, const std::string& directory, double timeout_seconds) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // The copies made by dup2 do not inherit close-on-exec, so the program keeps the pty as 0 and
    // 1 while the original master descriptor closes at exec.
    if (dup2(master_, 0) < 0 || dup2(master_, 1) < 0 || chdir(directory.c_str()) != 0) _exit(126);
    execvp(args[0], args.data());
    // _exit skips the exit handlers and buffered output that the child copied from the test
    // process.
    _exit(127);
  }
  return WaitForChild(pid, timeout_seconds);
}

void PtyPeer::HangUp() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}

DoorProcess::DoorProcess(const std::string& binary, const std::vector<std::string>& args,
                         const std::string& directory, const std::vector<std::string>& environment,
                         const std::string& stdio_device) {
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  // The parent is done here; what follows runs in the child and ends in execv or _exit.
  if (pid_ > 0) return;
  // A new session has no controlling terminal, and O_NOCTTY below keeps the device from becoming
  // one.
  setsid();
  int io = open(stdio_device.empty() ? "/dev/null" : stdio_device.c_str(), O_RDWR | O_NOCTTY);
  dup2(io, 0);
  dup2(io, 1);
  if (chdir(directory.c_str()) != 0) _exit(126);
  // putenv keeps the pointer, so the strings must live until execv; the child's own copy of them
  // does.
  for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(binary.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // No PATH search is made, and a relative binary is looked up from directory, since chdir came
  // first.
  execv(binary.c_str(), argv.data());
  _exit(127);
}

DoorProcess::~DoorProcess() {
  // Once the child is reaped its number may belong to another process, so it must not be
  // signalled.
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

int DoorProcess::WaitExit(double timeout_seconds) {
  double deadline = MonotonicSeconds() + timeout_seconds;
  for (;;) {
    int status = 0;
    pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      reaped_ = true;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    }
    // Running out of time leaves the process alive, so a test may wait again.
    if (MonotonicSeconds() >= deadline) return -1;
    timespec pause{0, 10'000'000};
    nanosleep(&pause, nullptr);
  }
}

}  // namespace vinta::testing
