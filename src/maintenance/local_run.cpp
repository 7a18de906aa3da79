#include "maintenance/local_run.h"

#include "control/door_loop.h"
#include "session/door.h"
#include "session/jump.h"

namespace vinta::maintenance {

bool RunDoorLocally(session::Equipment& equipment, bool colour, const std::string& node_id) {
  session::Door door(equipment);
  door.session.LocalRun = true;
  door.session.NoSerial = true;
  door.session.ColourMode = colour;
  door.session.NodeId = node_id;
  // A run may end while a list is held open (F8 in a search menu): the door's own
  // channels close with it, the list handle must be given back here.
  try {
    control::RunSession(door);
  } catch (const session::LocalRunOver&) {
    door.CloseList();
    return true;
  }
  door.CloseList();
  return false;
}

}  // namespace vinta::maintenance
