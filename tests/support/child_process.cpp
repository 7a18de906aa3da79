#include "support/child_process.h"

#include <sys/wait.h>
#include <time.h>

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
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    if (MonotonicSeconds() >= deadline) return -1;
    timespec pause{0, 10'000'000};
    nanosleep(&pause, nullptr);
  }
}

}  // namespace vinta::testing
