// A pseudo-terminal for tests: the door opens the device, the test is the caller's modem.
#pragma once

#include <string>
#include <string_view>

namespace vinta::testing {

class PtyPair {
 public:
  // Opens a new pty; the test fails (and caller_fd() is -1) when none can be had.
  PtyPair();
  ~PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  // The device the door opens.
  const std::string& device() const { return device_; }
  // The caller's end.
  int caller_fd() const { return caller_fd_; }
  // The caller types these bytes.
  void Send(std::string_view bytes);
  // What reaches the caller within the time (ends early once want bytes are in).
  std::string Receive(double seconds, std::size_t want = static_cast<std::size_t>(-1));
  // The caller hangs up.
  void HangUp();
  // Bytes the door's side has received and not yet read (the kernel's input queue).
  int WaitingAtDoor() const;
  // A second descriptor on the door's device, to look at its modes (never read from).
  int device_fd() const { return probe_fd_; }

 private:
  int caller_fd_ = -1;
  int probe_fd_ = -1;  // the device held open by the test, to look at its queue
  std::string device_;
};

}  // namespace vinta::testing
