// Holds the door's side of a pty open for a test, so that the caller's side sees no
// hang-up while no process has the line: after a transfer program has ended and
// before the door has taken its line back. (PseudoTerminal's reads would otherwise come
// back at once, over and over, until the door opens the line again.) Open it only
// while nothing is sent to the door: what arrives then stays queued for it.
#pragma once

#include <string>

namespace vinta::testing {

class LineKeeper {
 public:
  explicit LineKeeper(const std::string& device);
  ~LineKeeper();
  LineKeeper(const LineKeeper&) = delete;
  LineKeeper& operator=(const LineKeeper&) = delete;

 private:
  int descriptor_ = -1;
};

}  // namespace vinta::testing
