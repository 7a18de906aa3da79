// A door of the demo board with its caller on a modem: the start that the
// end-to-end runs of the demo share.
#pragma once

#include <string>
#include <vector>

#include "support/demo_board.h"
#include "support/demo_caller.h"
#include "support/door_process.h"
#include "support/pseudo_terminal.h"

namespace vinta::testing {

class DemoDoor {
 public:
  struct Start {
    std::vector<std::string> command;  // the door's binary, or a checker and its arguments before it
    int node = 1;
    std::string local = "none";        // VINTA_LOCAL: none, or the sysop's terminal
    double prompt_timeout = 30;        // the longest wait for one prompt
  };

  // Starts the door for the node's caller (DemoBoard::SetCaller) on modem. The
  // caller stops waiting for prompts once the door has ended.
  DemoDoor(DemoBoard& board, PseudoTerminal& modem, const Start& start);

  DoorProcess& process() { return process_; }
  DemoCaller& caller() { return caller_; }

 private:
  DoorProcess process_;
  DemoCaller caller_;
};

}  // namespace vinta::testing
