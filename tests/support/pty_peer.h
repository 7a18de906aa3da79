// The far end of a pty: the test acts as the caller's modem or as the sysop's
// terminal of a real door process.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vinta::testing {

class PtyPeer {
 public:
  PtyPeer();
  ~PtyPeer();
  PtyPeer(const PtyPeer&) = delete;
  PtyPeer& operator=(const PtyPeer&) = delete;

  // The device the door opens (the pty's slave side).
  const std::string& device() const { return device_; }
  // Sends bytes as if typed.
  void Type(std::string_view bytes);
  // Reads until marker has arrived (after what earlier waits consumed), or the
  // time runs out. True when found.
  bool WaitFor(std::string_view marker, double timeout_seconds = 5);
  // Everything received so far.
  const std::string& received() const { return received_; }
  // Received bytes after the last consumed marker.
  std::string Unconsumed() const { return received_.substr(consumed_); }
  // Hangs up: closes the master side.
  void HangUp();
  // Reads whatever arrives within the time.
  void Drain(double seconds);
  // Runs a program of the far end (a file-transfer program, say) in directory with
  // this side of the pty as its standard input and output. Its exit code; -1 when
  // it had not ended within the time (it is then killed), -2 when a signal ended it.
  int Run(const std::vector<std::string>& argv, const std::string& directory, double timeout_seconds);

 private:
  bool ReadSome(double timeout_seconds);
  int master_ = -1;
  std::string device_;
  std::string received_;
  std::size_t consumed_ = 0;
};

// A door process started by a test.
class DoorProcess {
 public:
  // Starts binary with args in directory, with the environment additions
  // ("NAME=value"); standard input and output are /dev/null unless stdio_device
  // names a device for both.
  DoorProcess(const std::string& binary, const std::vector<std::string>& args, const std::string& directory,
              const std::vector<std::string>& environment, const std::string& stdio_device = "");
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
