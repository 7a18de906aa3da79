#include "support/demo_door.h"

#include <mutex>

namespace vinta::testing {
namespace {

// The door's process, forked while no other thread makes a pty (DemoBoard::spawn_mutex).
DoorProcess StartDoor(DemoBoard& board, PseudoTerminal& modem, const DemoDoor::Start& start) {
  std::vector<std::string> arguments(start.command.begin() + 1, start.command.end());
  arguments.push_back(std::to_string(start.node));
  std::lock_guard<std::mutex> spawning(board.spawn_mutex());
  return DoorProcess(start.command.front(), arguments, board.path(), board.Environment(modem.device(), start.local));
}

}  // namespace

DemoDoor::DemoDoor(DemoBoard& board, PseudoTerminal& modem, const Start& start)
    : process_(StartDoor(board, modem, start)), caller_(modem, start.prompt_timeout, &process_) {}

}  // namespace vinta::testing
