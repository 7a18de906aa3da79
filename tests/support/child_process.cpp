/*
 * Polls a child against a monotonic deadline and reads processor time from Linux's /proc.
 */
#include "support/child_process.h"

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace vinta::testing {

double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

int WaitForChild(int pid, double timeout_seconds) {
  double deadline = MonotonicSeconds() + timeout_seconds;
  for (;;) {
    int status = 0;
    // This reaps an ended child, so its pid must not be waited on again. While the child runs,
    // WNOHANG makes the call return 0. The deadline is checked afterwards, so a timeout of 0 still
    // polls once.
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    if (MonotonicSeconds() >= deadline) return -1;
    timespec pause{0, 10'000'000};
    nanosleep(&pause, nullptr);
  }
}

double ProcessCpuSeconds(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  // The fields after the command name, which may hold blanks, start at field 3.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::stol(field);
    if (i == 15) system = std::stol(field);
  }
  // Both counts are in clock ticks: at 100 a second, 150 and 50 give 2.0.
  return static_cast<double>(user + system) / sysconf(_SC_CLK_TCK);
}

}  // namespace vinta::testing
