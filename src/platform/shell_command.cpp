#include "platform/shell_command.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/descriptor.h"

namespace vinta::platform {
namespace {

constexpr int kChildSetupFailed = 127;

// What the child could not do before the shell took over.
struct SetupFailure {
  int step;  // 0 opening the device, 1 starting the shell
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
// descriptor: the line to give the program, or -1 to open device (nullptr: keep our own).
[[noreturn]] void BecomeShell(const char* command, const char* device, int descriptor, int report) {
  int line = descriptor;
  if (device != nullptr) line = open(device, O_RDWR | O_NOCTTY);
  if ((device != nullptr || descriptor >= 0) &&
      (line < 0 || dup2(line, STDIN_FILENO) < 0 || dup2(line, STDOUT_FILENO) < 0))
    ReportAndExit(report, 0);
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

std::string Describe(const SetupFailure& failure, const std::string& device) {
  std::string line = device.empty() ? "the line" : device;
  std::string what = failure.step == 0 ? "cannot open " + line + " for the program" : "cannot start /bin/sh";
  return what + ": " + std::strerror(failure.error_number);
}

// Starts the shell on device or descriptor (see BecomeShell) and waits for it.
std::string RunShell(const std::string& command, const std::string& device, int descriptor) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return std::string("cannot start the shell: ") + std::strerror(errno);
  Descriptor report_read(ends[0]);
  Descriptor report_write(ends[1]);
  const char* device_path = device.empty() ? nullptr : device.c_str();
  pid_t child = fork();
  if (child < 0) return std::string("cannot start the shell: ") + std::strerror(errno);
  if (child == 0) BecomeShell(command.c_str(), device_path, descriptor, report_write.get());
  report_write.Close();
  SetupFailure failure{};
  long reported = report_read.ReadSome(&failure, sizeof failure);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::string("cannot wait for the shell: ") + std::strerror(errno);
  }
  if (reported == static_cast<long>(sizeof failure)) return Describe(failure, device);
  return "";
}

}  // namespace

std::string RunShellCommand(const std::string& command, const std::string& device) {
  return RunShell(command, device, -1);
}

std::string RunShellCommandOn(const std::string& command, int descriptor) {
  return RunShell(command, "", descriptor);
}

}  // namespace vinta::platform
