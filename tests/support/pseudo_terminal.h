// A pseudo-terminal pair for tests: the test holds the master side (the terminal
// emulator's end) and hands out the slave's path as a terminal device.
#pragma once

#include <string>
#include <string_view>

namespace vinta::testing {

class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // The slave device's path.
  const std::string& path() const { return path_; }
  // A descriptor the test keeps on the slave side, for looking at its modes.
  int slave() const { return slave_; }
  // Bytes typed at the terminal.
  void Type(std::string_view bytes);
  // All the terminal has received, waiting up to timeout_ms for the first byte and
  // then while more keeps coming.
  std::string ReadOutput(int timeout_ms);
  // Sets the window size that the slave side reports.
  void SetWindowSize(int rows, int columns);
  // Closes the master side: the terminal hangs up.
  void HangUp();

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string path_;
};

}  // namespace vinta::testing
