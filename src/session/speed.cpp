/*
 * Turns configuration and drop file texts into a port number and a rate class, with a fallback for
 * texts that hold no usable number.
 */
#include "session/speed.h"

#include <cmath>

#include "machine/number_value.h"

namespace vinta::session {

int PortNumberOf(const std::string& com_port) {
  std::int16_t port = 0;
  // A name under four characters, or a value that does not fit 16 bits, gives port 0.
  if (com_port.size() >= 4 && !machine::RoundToInt16(machine::NumberValue(com_port.substr(3, 1)), port)) port = 0;
  return port;
}

std::string SpeedWord(const std::string& speed_line) {
  std::size_t start = speed_line.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  return speed_line.substr(start, speed_line.find_first_of(" ,", start) - start);
}

std::int16_t SpeedCodeFromText(const std::string& speed_text, std::int16_t current) {
  double speed = std::nearbyint(machine::NumberValue(speed_text));
  // Written as a negation so that a NaN also keeps the current class.
  if (!(speed > 0)) return current;
  struct Step {
    double speed;
    std::int16_t code;
  };
  static constexpr Step kSteps[] = {{19200, -7}, {9600, -6}, {4800, -5}, {2400, -4}, {1200, -3}};
  // The steps fall from the fastest, so the first one reached decides: 14400 passes 19200 by and
  // takes 9600's -6.
  for (const Step& step : kSteps)
    if (speed >= step.speed) return step.code;
  return -1;
}

}  // namespace vinta::session
