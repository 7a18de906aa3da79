// The three drop-file readers on arbitrary file contents: the first byte picks the
// board type, the rest is the file. Each either fills the session or fails as a
// Failure for the dispatcher; none crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "session/drop_files.h"
#include "session/jump.h"
#include "support/door_scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vinta::testing::DoorScenario scenario;
  if (size == 0) return 0;
  static const char* const kFiles[] = {"PCBOARD.SYS", "DORINFO1.DEF", "DORINFO1.DEF", "AUNTIE.SYS", "CALLINFO.BBS"};
  int board_type = data[0] % 5 + 1;
  scenario.WriteFile(std::string("BOARD/") + kFiles[board_type - 1],
                     std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  vinta::session::Door& door = scenario.Prepare();
  door.config.BoardType = static_cast<std::int16_t>(board_type);
  try {
    vinta::session::ReadDropFile(door);
  } catch (const vinta::session::Failure&) {
  } catch (const vinta::session::Jump&) {
  }
  return 0;
}
