// A pseudo-terminal for tests: the test holds the far end (the caller's modem or
// the sysop's terminal emulator) and the door opens the device.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/received_text.h"

namespace vinta::testing {

class PseudoTerminal {
 public:
  // How the pty is set up.
  struct Options {
    // Raw passes every byte unchanged, as a modem's line does; otherwise the
    // kernel's cooked defaults stay, as on a terminal the sysop logs in on.
    bool raw = true;
    // The test keeps a descriptor on the device (device_fd()). While it is open the
    // door closing the device is no hang-up at the test's end: a far-end program
    // (see Run) then never sees the door's side go away.
    bool hold_device = false;
  };

  // Opens a new raw pty with a 25 by 80 window; throws std::system_error when none can be had.
  PseudoTerminal();
  explicit PseudoTerminal(Options options);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // The device the door opens (the pty's slave side).
  const std::string& device() const { return device_; }
  // The descriptor the test holds on the device (-1 unless asked for), to look at
  // and set its modes and queue; never read from: it shares the door's input.
  int device_fd() const { return device_fd_; }
  // The test's own end (the master side), -1 after the hang-up.
  int peer_fd() const { return master_; }

  // Sends bytes as if typed at the far end.
  void Type(std::string_view bytes);
  // What arrives within the time (ends early once want bytes are in).
  std::string Receive(double seconds, std::size_t want = static_cast<std::size_t>(-1));
  // What arrives in one burst: waits up to first_byte_seconds for the first byte,
  // then as long as more keeps coming.
  std::string ReceiveBurst(double first_byte_seconds);
  // Reads until marker has arrived (after what earlier waits consumed), or the
  // time runs out. True when found.
  bool WaitFor(std::string_view marker, double timeout_seconds = 5);
  // Everything WaitFor and Drain have received so far.
  const std::string& received() const { return received_.all(); }
  // Received bytes after the last consumed marker.
  std::string Unconsumed() const { return received_.Unconsumed(); }
  // Reads whatever arrives within the time.
  void Drain(double seconds);

  // Bytes the door's side has received and not yet read (the kernel's input queue).
  int WaitingAtDoor() const;
  // Whether the door's side could write now: false once what the far end has not
  // read fills the pty.
  bool RoomAtDoor() const;
  // Sets the window size that the device reports.
  void SetWindowSize(int rows, int columns);
  // Runs a program of the far end (a file-transfer program, say) in directory with
  // this side of the pty as its standard input and output. Its exit code; -1 when
  // it had not ended within the time (it is then killed), -2 when a signal ended it.
  int Run(const std::vector<std::string>& argv, const std::string& directory, double timeout_seconds);
  // Closes the far end: the caller hangs up.
  void HangUp();

 private:
  // Appends what one read brings within the time to out; false when nothing came.
  bool ReadInto(std::string& out, double timeout_seconds);
  int master_ = -1;
  int device_fd_ = -1;
  std::string device_;
  ReceivedText received_;
};

}  // namespace vinta::testing
