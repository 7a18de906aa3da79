#include "features/line_settling.h"

#include "platform/clock.h"
#include "serial/serial_port.h"
#include "session/caller_io.h"

namespace vinta::features {
namespace {

constexpr double kQuietSeconds = 1;
constexpr double kMostSeconds = 5;
// How often the line is looked at: the wait must not wake on the sysop's keys,
// which stay for the next prompt.
constexpr double kLookSeconds = 0.05;

}  // namespace

void DiscardUntilQuiet(session::Door& door) {
  serial::SerialPort& port = door.equipment.port;
  platform::Clock& clock = door.equipment.clock;
  double begun = clock.SecondsSinceMidnight();
  double heard = begun;
  for (;;) {
    bool talking = port.PortHasChar();
    session::CheckLineEvents(door);
    double now = clock.SecondsSinceMidnight();
    if (talking) {
      port.PortFlush();
      heard = now;
    }
    if (platform::SecondsBetween(heard, now) >= kQuietSeconds || platform::SecondsBetween(begun, now) >= kMostSeconds)
      break;
    clock.Sleep(kLookSeconds);
  }
  port.PortFlush();
}

}  // namespace vinta::features
