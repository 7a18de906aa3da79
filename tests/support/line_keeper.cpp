/*
 * Opens a terminal device on construction and holds it until destruction, without reading, writing
 * or changing its modes.
 */
#include "support/line_keeper.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace vinta::testing {

LineKeeper::LineKeeper(const std::string& device)
    : descriptor_(open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {
  if (descriptor_ < 0) throw std::runtime_error("cannot open " + device);
}

LineKeeper::~LineKeeper() { close(descriptor_); }

}  // namespace vinta::testing
