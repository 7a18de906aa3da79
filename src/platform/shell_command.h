// Running a program through the system shell while the door waits: how an external
// transfer program gets the caller's line.
#pragma once

#include <string>

#include "platform/board_owner.h"

namespace vinta::platform {

// How a program run through the shell ended.
struct CommandOutcome {
  // Why it could not be started; empty once it ran.
  std::string problem;
  // Its exit status once it ran: 0 is success, 128 + n when signal n ended it.
  int exit_status = 0;
  // SIGTERM, SIGHUP or the hang-up of the caller's line came while it ran: the
  // signal (SIGHUP for a hang-up) was passed on to the program and its children.
  bool interrupted = false;
  // The caller took none of the program's output for longer than he was allowed
  // to, and his side of the program's stream was ended (a relayed line only).
  bool caller_stalled = false;

  bool succeeded() const { return problem.empty() && !interrupted && !caller_stalled && exit_status == 0; }
};

// How long an interrupted program is given to end before it and its children are killed.
inline constexpr double kInterruptGraceSeconds = 2;

// Runs command with /bin/sh -c and waits until it has ended. Its standard input and
// output are device, opened afresh for it, or this process's own when device is
// empty; its standard error is this process's. It runs in a session and process
// group of its own, inherits no other descriptor and starts with the default signal
// dispositions. While it runs, SIGTERM, SIGHUP and a hang-up of its standard input
// are passed on to its process group; whatever is left of the group after
// kInterruptGraceSeconds is killed. When root acts as the board's owner, the
// program runs as the owner, with his groups (board_owner.h).
CommandOutcome RunShellCommand(const std::string& command, const std::string& device, const BoardOwner& owner);

// The same with descriptor (a socket, say) as the program's standard input and
// output; its hang-up is the caller's.
CommandOutcome RunShellCommandOn(const std::string& command, int descriptor, const BoardOwner& owner);

}  // namespace vinta::platform
