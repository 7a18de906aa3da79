#include "maintenance/program_entry.h"

#include "features/door_loop.h"
#include "session/door.h"
#include "sys/string_helpers.h"

namespace vinta::maintenance {

int ProgramEntry(session::Machine& machine, const std::string& command_tail) {
  std::string tail = command_tail.substr(std::min(command_tail.find_first_not_of(' '), command_tail.size()));
  sys::UpperCase(tail);
  session::Door door(machine);
  door.session.NodeId = tail;
  features::RunSession(door);
  return 0;
}

}  // namespace vinta::maintenance
