/*
 * Derives raw modes on a copy, leaving the caller's original fit for restoring.
 */
#include "platform/terminal_modes.h"

namespace vinta::platform {

termios RawModes(const termios& found) {
  termios raw = found;
  raw.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  // These two govern read() only because ICANON is cleared above.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

}  // namespace vinta::platform
