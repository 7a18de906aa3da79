// The start that the command line asks for, settled before the program makes a file:
// the board directory entered, the drop file and the line checked, the node chosen.
#pragma once

#include <memory>
#include <string>

#include "maintenance/command_line.h"
#include "platform/caller_line.h"
#include "platform/node_lock.h"
#include "session/door_session.h"

namespace vinta::maintenance {

struct DoorStart {
  // When not empty, why the start is refused (one line, as the sysop reads it),
  // and the program ends; with_usage: the usage follows it on standard error.
  std::string refusal;
  bool with_usage = false;
  std::string tail;  // the command-line tail, with the node that --node chose
  session::StartRequest request;
  std::unique_ptr<platform::NodeLock> node_lock;  // the lock of the node taken from a range
};

// What standard error gets of a refused start.
std::string RefusalOutput(const DoorStart& start);

DoorStart SettleStart(const CommandLine& command, const platform::EnvironmentLookup& environment);

}  // namespace vinta::maintenance
