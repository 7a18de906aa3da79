// The node configuration reader on arbitrary file contents: it reads the file or
// reports it unreadable, and never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "session/jump.h"
#include "session/node_config.h"
#include "support/door_scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vinta::testing::DoorScenario scenario;
  scenario.WriteFile("VINTA1.DEF", std::string(reinterpret_cast<const char*>(data), size));
  vinta::session::Door& door = scenario.Prepare();
  try {
    vinta::session::ReadNodeConfig(door);
  } catch (const vinta::session::SessionEnd&) {
  }
  return 0;
}
