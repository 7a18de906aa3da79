// Asking the caller's terminal whether it shows UTF-8.
#pragma once

#include "platform/clock.h"
#include "serial/serial_port.h"

namespace vinta::serial {

// How long the terminal has to answer.
constexpr double kCharsetProbeSeconds = 1.0;

// Sends a test character, é in UTF-8, and asks where the cursor went (ESC [6n): a UTF-8
// terminal moved one column, a CP437 one two (it shows two characters). The test is
// then erased. False when there is no answer in time. What the caller types meanwhile
// is discarded, as the first prompt would. Needs an ANSI terminal.
bool CallerShowsUtf8(SerialPort& port, platform::Clock& clock);

}  // namespace vinta::serial
