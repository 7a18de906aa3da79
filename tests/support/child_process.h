// Waiting on the processes that tests start.
#pragma once

namespace vinta::testing {

// Seconds on a clock that only goes forward.
double MonotonicSeconds();

// Waits for child pid until the time is up: its exit code, -1 when it is still
// running (it is left so), -2 when a signal ended it.
int WaitForChild(int pid, double timeout_seconds);

}  // namespace vinta::testing
