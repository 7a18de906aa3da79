#include "platform/shell_command.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include "platform/board_owner.h"
#include "platform/descriptor.h"
#include "platform/signals.h"

namespace vinta::platform {
namespace {

constexpr int kChildSetupFailed = 127;
// How often a wait without a pidfd (an older kernel), and the wait for the rest of
// an interrupted program's group, look again.
constexpr int kLookAgainMilliseconds = 50;

// What the child could not do before the shell took over.
struct SetupFailure {
  // 0 taking the line as standard input and output, 1 starting the shell, 2 taking
  // the board owner's identity
  int step;
  int error_number;
};

// The child tells the door what failed and ends.
[[noreturn]] void ReportAndExit(int report, int step) {
  SetupFailure failure{step, errno};
  [[maybe_unused]] ssize_t written = write(report, &failure, sizeof failure);
  _exit(kChildSetupFailed);
}

// In the child between fork and exec: only async-signal-safe calls. A failure is
// written to report, which the exec closes when all goes well.
[[noreturn]] void BecomeShell(const char* command, int line, int report, const BoardOwner& owner) {
  // A session of its own: one process group for the door to pass signals to, and
  // no controlling terminal whose job control could stop it for reading the line.
  setsid();
  if (line >= 0 && (dup2(line, STDIN_FILENO) < 0 || dup2(line, STDOUT_FILENO) < 0)) ReportAndExit(report, 0);
  // A command line from the board's files runs as the board's owner, never as root.
  if (!BecomeOwner(owner)) ReportAndExit(report, 2);
  // Nothing of the door's (its files, the sysop's terminal) goes to the program.
  if (report > STDERR_FILENO + 1) close_range(STDERR_FILENO + 1, static_cast<unsigned>(report) - 1, 0);
  close_range(static_cast<unsigned>(report) + 1, ~0U, 0);
  // The door ignores SIGPIPE; the program gets it back, and no blocked signal.
  signal(SIGPIPE, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
  ReportAndExit(report, 1);
}

std::string Describe(const SetupFailure& failure, const std::string& device, const BoardOwner& owner) {
  std::string what = failure.step == 0   ? "cannot give " + device + " to the program"
                     : failure.step == 1 ? "cannot start /bin/sh"
                                         : "cannot run the program as the board directory's owner (uid " +
                                               std::to_string(owner.uid) + ")";
  return what + ": " + std::strerror(failure.error_number);
}

// The device for the program, opened without waiting for a carrier but blocking,
// as a program expects its standard input and output. -1 with the problem.
int OpenForProgram(const std::string& device, std::string& problem) {
  int line = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (line < 0 || fcntl(line, F_SETFL, fcntl(line, F_GETFL) & ~O_NONBLOCK) != 0) {
    problem = "cannot open " + device + " for the program: " + std::strerror(errno);
    if (line >= 0) close(line);
    return -1;
  }
  return line;
}

bool Reap(pid_t child, bool wait, int& status) {
  pid_t got;
  do {
    got = waitpid(child, &status, wait ? 0 : WNOHANG);
  } while (got < 0 && errno == EINTR);
  return got == child;
}

// A descriptor that becomes readable when the child ends; -1 on kernels before 5.3.
// Called through syscall(): the C++ declaration of glibc 2.36's wrapper lacks its C
// linkage.
int OpenPidDescriptor(pid_t child) { return static_cast<int>(syscall(SYS_pidfd_open, child, 0)); }

int ExitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// Blocks until the child may have ended, a signal came or the line hung up, or
// timeout_ms (-1: no limit) passed. line: the descriptor to watch for a hang-up, -1
// for none.
void AwaitEvent(int pidfd, int line, int timeout_ms) {
  pollfd watched[3];
  nfds_t count = 0;
  if (pidfd >= 0) watched[count++] = pollfd{pidfd, POLLIN, 0};
  if (SignalDescriptor() >= 0) watched[count++] = pollfd{SignalDescriptor(), POLLIN, 0};
  // Asking for no input leaves the program's bytes alone; a hang-up is reported anyway.
  if (line >= 0) watched[count++] = pollfd{line, POLLRDHUP, 0};
  if (pidfd < 0 && (timeout_ms < 0 || timeout_ms > kLookAgainMilliseconds)) timeout_ms = kLookAgainMilliseconds;
  // The flags say which signal it was; the pipe's bytes only woke us.
  if (poll(watched, count, timeout_ms) > 0) EmptySignalPipe();
}

bool HungUp(int line) {
  pollfd watched{line, POLLRDHUP, 0};
  return poll(&watched, 1, 0) == 1 && (watched.revents & (POLLHUP | POLLRDHUP | POLLERR)) != 0;
}

// The signal to pass on to the program, 0 while there is none.
int SignalToPass(int line) {
  if (TerminateRequested()) return SIGTERM;
  if (HangupReceived() || HungUp(line)) return SIGHUP;
  return 0;
}

// Gives the program's group the signal and the grace time, then kills what is left.
void Interrupt(pid_t child, int pidfd, int signal_number, bool& reaped, int& status) {
  kill(-child, signal_number);
  auto give_up = std::chrono::steady_clock::now() + std::chrono::duration<double>(kInterruptGraceSeconds);
  while (std::chrono::steady_clock::now() < give_up) {
    reaped = reaped || Reap(child, false, status);
    if (reaped && kill(-child, 0) != 0) return;
    AwaitEvent(reaped ? -1 : pidfd, -1, kLookAgainMilliseconds);
  }
  kill(-child, SIGKILL);
  if (!reaped) reaped = Reap(child, true, status);
}

// Waits for the program to end on its own or to be interrupted.
void AwaitProgram(pid_t child, int line, CommandOutcome& outcome) {
  Descriptor pidfd(OpenPidDescriptor(child));
  int status = 0;
  bool reaped = false;
  for (;;) {
    reaped = Reap(child, false, status);
    if (reaped) break;
    if (int signal_number = SignalToPass(line); signal_number != 0) {
      outcome.interrupted = true;
      Interrupt(child, pidfd.get(), signal_number, reaped, status);
      break;
    }
    AwaitEvent(pidfd.get(), line, -1);
  }
  if (reaped) outcome.exit_status = ExitStatus(status);
}

// Starts the shell on line (-1: our own standard input and output) and waits for
// it; what names the line in a problem.
CommandOutcome RunOnLine(const std::string& command, int line, const std::string& what, const BoardOwner& owner,
                         CommandOutcome outcome) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    outcome.problem = std::string("cannot start the shell: ") + std::strerror(errno);
    return outcome;
  }
  Descriptor report_read(ends[0]);
  Descriptor report_write(ends[1]);
  pid_t child = fork();
  if (child < 0) {
    outcome.problem = std::string("cannot start the shell: ") + std::strerror(errno);
    return outcome;
  }
  if (child == 0) BecomeShell(command.c_str(), line, report_write.get(), owner);
  report_write.Close();
  SetupFailure failure{};
  long reported = report_read.ReadSome(&failure, sizeof failure);
  AwaitProgram(child, line >= 0 ? line : STDIN_FILENO, outcome);
  if (reported == static_cast<long>(sizeof failure)) outcome.problem = Describe(failure, what, owner);
  return outcome;
}

}  // namespace

CommandOutcome RunShellCommand(const std::string& command, const std::string& device, const BoardOwner& owner) {
  CommandOutcome outcome;
  Descriptor line(device.empty() ? -1 : OpenForProgram(device, outcome.problem));
  if (!device.empty() && !line.valid()) return outcome;
  return RunOnLine(command, line.get(), device.empty() ? "the line" : device, owner, outcome);
}

CommandOutcome RunShellCommandOn(const std::string& command, int descriptor, const BoardOwner& owner) {
  return RunOnLine(command, descriptor, "the program's stream", owner, {});
}

}  // namespace vinta::platform
