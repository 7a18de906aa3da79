// The DOOR.SYS and DOOR32.SYS readers on arbitrary file contents: the first byte
// picks the file (even DOOR.SYS, odd DOOR32.SYS), the rest is the file. Each
// either fills the session or fails as a Failure for the dispatcher; none
// crashes, and the names it takes are split at their first blank.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "session/drop_files.h"
#include "session/jump.h"
#include "support/door_scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vinta::testing::DoorScenario scenario;
  if (size == 0) return 0;
  const bool door32 = data[0] % 2 == 1;
  scenario.WriteFile(door32 ? "BOARD/DOOR32.SYS" : "BOARD/DOOR.SYS",
                     std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  vinta::session::Door& door = scenario.Prepare();
  door.config.BoardType = door32 ? 7 : 6;
  try {
    vinta::session::ReadDropFile(door);
  } catch (const vinta::session::Failure&) {
    return 0;
  } catch (const vinta::session::Jump&) {
    return 0;
  }
  const vinta::session::DoorSession& session = door.session;
  vinta::fuzzing::Check(session.CallerFirstName.find(' ') == std::string::npos);
  vinta::fuzzing::Check(door32 || session.DropCommType == -1);
  return 0;
}
