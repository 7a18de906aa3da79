// The telnet socket that a board hands its door by number (DOOR32.SYS). The number
// is outside input: it may name a listening socket, a pipe, a file, or nothing the
// board passed at all (then perhaps one of the door's own descriptors).
#pragma once

#include <string>
#include <vector>

namespace vinta::platform {

// The descriptors open when the program started, before it made any of its own:
// only these can have come from the board.
class StartingDescriptors {
 public:
  // Taken as the first thing the program does.
  static StartingDescriptors Now();
  explicit StartingDescriptors(std::vector<int> open) : open_(std::move(open)) {}
  bool Contains(int descriptor) const;

 private:
  std::vector<int> open_;  // in ascending order
};

// Why the descriptor cannot be the caller's connection: "" when it is a connected
// stream socket that the program was started with.
std::string InheritedSocketProblem(int descriptor, const StartingDescriptors& starting);

}  // namespace vinta::platform
