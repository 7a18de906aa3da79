// The caller's terminal reading lines from an arbitrary byte stream, in chunks as a
// modem delivers them, within a listing or not: every line it reads holds at most
// 161 characters of 32-122 but the plus sign, and the session ends only by the
// door's own rules.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "session/caller_io.h"
#include "session/jump.h"
#include "session/pager.h"
#include "session/start_up.h"
#include "support/door_scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vinta::testing::DoorScenario scenario;
  vinta::session::Door& door = scenario.Prepare();
  door.session.budget.EndSecond = 86000;
  door.session.PortNumber = 1;
  vinta::session::OpenPort(door.equipment.port, door.session, door.config);
  const std::string stream(reinterpret_cast<const char*>(data), size);
  for (std::size_t at = 0; at < stream.size(); at += 7) scenario.CallerTypes(stream.substr(at, 7));
  std::optional<vinta::session::Pager> listing;
  if (size > 0 && data[0] & 1) listing.emplace(door.terminal, vinta::session::PageKind::kListing);
  try {
    for (;;) {
      const std::string line = door.terminal.Ask();
      if (line.size() > 161) __builtin_trap();
      for (unsigned char c : line)
        if (c < 32 || c > 122 || c == '+') __builtin_trap();
    }
  } catch (const vinta::session::Jump&) {
  }
  return 0;
}
