// Waiting on the processes that tests start, and what they cost.
#pragma once

namespace vinta::testing {

// Seconds on a clock that only goes forward.
double MonotonicSeconds();

// Waits for child pid until the time is up: its exit code, -1 when it is still
// running (it is left so), -2 when a signal ended it.
int WaitForChild(int pid, double timeout_seconds);

// The user and system processor seconds that process pid has used so far.
double ProcessCpuSeconds(int pid);

}  // namespace vinta::testing
