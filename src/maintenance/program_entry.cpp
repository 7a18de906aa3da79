#include "maintenance/program_entry.h"

#include "control/door_loop.h"
#include "maintenance/maintenance_menu.h"
#include "session/door.h"
#include "session/jump.h"
#include "sys/string_helpers.h"

namespace vinta::maintenance {
namespace {

// Leading blanks skipped, letters made capitals.
std::string NormalTail(const std::string& command_tail) {
  std::size_t start = command_tail.find_first_not_of(' ');
  std::string tail = start == std::string::npos ? std::string() : command_tail.substr(start);
  sys::UpperCase(tail);
  return tail;
}

}  // namespace

bool AsksForMaintenance(const std::string& command_tail) {
  return NormalTail(command_tail).find("/L") != std::string::npos;
}

int ProgramEntry(session::Equipment& equipment, const std::string& command_tail, const session::StartRequest& request) {
  std::string tail = NormalTail(command_tail);
  if (AsksForMaintenance(tail)) {
    try {
      MaintenanceMenu(equipment);
    } catch (const session::SessionEnd&) {
      // The ends of the program other than the menu's own: an unreadable
      // configuration file, a hang-up, a request to end.
    }
    return 0;
  }
  session::Door door(equipment);
  door.session.NodeId = tail;
  door.session.start = request;
  control::RunSession(door);
  return 0;
}

}  // namespace vinta::maintenance
