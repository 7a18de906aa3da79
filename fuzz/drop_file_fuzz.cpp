// Every board type's drop-file reader on arbitrary file contents: the first byte
// picks the board type, the rest is the file. Each either fills the session or fails as a
// Failure for the dispatcher; none crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "session/board_types.h"
#include "session/drop_files.h"
#include "session/jump.h"
#include "support/door_scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vinta::testing::DoorScenario scenario;
  if (size == 0) return 0;
  const auto types = vinta::session::BoardTypes();
  const vinta::session::BoardType& type = types[data[0] % types.size()];
  scenario.WriteFile("BOARD/" + vinta::session::DropFileName(type, "1"),
                     std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  vinta::session::Door& door = scenario.Prepare();
  door.config.BoardType = type.number;
  try {
    vinta::session::ReadDropFile(door);
  } catch (const vinta::session::Failure&) {
  } catch (const vinta::session::Jump&) {
  }
  return 0;
}
