#include "platform/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace vinta::platform {
namespace {

// The handlers' only state: the flags and the pipe that wakes a waiting poll().
volatile std::sig_atomic_t hangup_flag = 0;
volatile std::sig_atomic_t terminate_flag = 0;
volatile std::sig_atomic_t interrupt_flag = 0;
volatile std::sig_atomic_t wake_read_fd = -1;
volatile std::sig_atomic_t wake_write_fd = -1;

void NoteSignal(int signal_number) {
  int saved_errno = errno;
  if (signal_number == SIGHUP) hangup_flag = 1;
  if (signal_number == SIGTERM) terminate_flag = 1;
  if (signal_number == SIGINT) interrupt_flag = 1;
  if (wake_write_fd >= 0) {
    char byte = 1;
    // A full pipe already holds a wake-up, so a failed write loses nothing.
    [[maybe_unused]] ssize_t written = write(wake_write_fd, &byte, 1);
  }
  errno = saved_errno;
}

bool MakeWakePipe(std::string& reason) {
  int ends[2];
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) {
    reason = std::string("cannot create the signal pipe: ") + std::strerror(errno);
    return false;
  }
  wake_read_fd = ends[0];
  wake_write_fd = ends[1];
  return true;
}

bool Handle(int signal_number, std::string& reason) {
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART keeps file reads and child waits elsewhere free of EINTR; the waits that
  // must notice a signal use poll(), which is never restarted.
  action.sa_flags = SA_RESTART;
  if (sigaction(signal_number, &action, nullptr) != 0) {
    reason = std::string("cannot install a signal handler: ") + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

bool InstallSignalHandlers(std::string& reason) {
  if (wake_read_fd < 0 && !MakeWakePipe(reason)) return false;
  IgnoreBrokenPipe();
  // SIGWINCH only wakes a waiting door, which then draws the sysop's resized window.
  return Handle(SIGHUP, reason) && Handle(SIGTERM, reason) && Handle(SIGWINCH, reason);
}

bool WatchInterrupt(std::string& reason) { return InstallSignalHandlers(reason) && Handle(SIGINT, reason); }

void IgnoreBrokenPipe() { std::signal(SIGPIPE, SIG_IGN); }

bool HangupReceived() { return hangup_flag != 0; }

bool TerminateRequested() { return terminate_flag != 0; }

int EndingSignal() {
  if (hangup_flag != 0) return SIGHUP;
  if (terminate_flag != 0) return SIGTERM;
  if (interrupt_flag != 0) return SIGINT;
  return 0;
}

std::string SignalName(int signal_number) {
  switch (signal_number) {
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "signal " + std::to_string(signal_number);
  }
}

bool ProcessSignalFlags::HangupReceived() const { return platform::HangupReceived(); }

bool ProcessSignalFlags::TerminateRequested() const { return platform::TerminateRequested(); }

void ClearSignalFlags() {
  hangup_flag = 0;
  terminate_flag = 0;
  interrupt_flag = 0;
}

int SignalDescriptor() { return wake_read_fd; }

void EmptySignalPipe() {
  if (wake_read_fd < 0) return;
  char drained[64];
  while (read(wake_read_fd, drained, sizeof drained) > 0) {
  }
}

}  // namespace vinta::platform
