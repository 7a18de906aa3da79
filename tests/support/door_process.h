// The door run as a real process, for end-to-end tests and benchmarks.
#pragma once

#include <string>
#include <vector>

namespace vinta::testing {

// A door process started by a test.
class DoorProcess {
 public:
  // Starts binary with args in directory, with the environment additions
  // ("NAME=value"); standard input and output are /dev/null unless stdio_device
  // names a device for both, or output_device one for standard output alone.
  DoorProcess(const std::string& binary, const std::vector<std::string>& args, const std::string& directory,
              const std::vector<std::string>& environment, const std::string& stdio_device = "",
              const std::string& output_device = "");
  ~DoorProcess();
  DoorProcess(const DoorProcess&) = delete;
  DoorProcess& operator=(const DoorProcess&) = delete;
  // The exit code, or -1 when it has not ended within the time (-2: killed by a signal).
  int WaitExit(double timeout_seconds);
  int pid() const { return pid_; }

 private:
  int pid_ = -1;
  bool reaped_ = false;
};

}  // namespace vinta::testing
