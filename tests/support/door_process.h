// The door run as a real process, for end-to-end tests and benchmarks.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vinta::testing {

// A door process started by a test.
class DoorProcess {
 public:
  // Starts binary with args in directory, with the environment additions
  // ("NAME=value"); standard input and output are /dev/null unless stdio_device
  // names a device for both.
  DoorProcess(const std::string& binary, const std::vector<std::string>& args, const std::string& directory,
              const std::vector<std::string>& environment, const std::string& stdio_device = "");
  // What the child's standard streams are, beyond one device for input and output.
  struct Streams {
    std::string stdio_device = {};      // standard input and output; /dev/null when empty
    std::string output_device = {};     // standard output alone, when not empty
    int stdio_descriptor = -1;          // a descriptor (a socket, say) for both, in place of the device
    std::string stderr_file = {};       // standard error; the test's own when empty
    bool stderr_on_stdio = false;       // standard error is the stdio descriptor too, as inetd starts a service
    bool controlling_terminal = false;  // the stdio device becomes the process's controlling
                                        // terminal, as a getty makes the modem's tty
    int user = -1;                      // the user (and group) the door runs as, once its streams are open; -1: ours
    int group = -1;
    // Called first in the child, to put the door where the test wants it (a namespace
    // of its own); it may make only calls that are safe after fork.
    std::function<void()> in_child = {};
  };
  DoorProcess(const std::string& binary, const std::vector<std::string>& args, const std::string& directory,
              const std::vector<std::string>& environment, const Streams& streams);
  ~DoorProcess();
  DoorProcess(const DoorProcess&) = delete;
  DoorProcess& operator=(const DoorProcess&) = delete;
  // The exit code, or -1 when it has not ended within the time (-2: killed by a signal).
  int WaitExit(double timeout_seconds);
  // Whether the process has ended, without waiting; its exit code is kept for WaitExit.
  bool Ended();
  // Whether the process is asleep in a wait of its own (a poll(), say), as the
  // kernel tells; false once it has ended.
  bool Asleep() const;
  int pid() const { return pid_; }

 private:
  int pid_ = -1;
  bool reaped_ = false;
  int exit_code_ = -1;
};

}  // namespace vinta::testing
