// Raw terminal modes for a caller's line: every byte passes both ways unchanged.
#pragma once

#include <termios.h>

namespace vinta::platform {

// The modes found, made raw: no echo, no line editing, no signal keys, no CR/NL
// translation, no 7-bit stripping, no kernel XON/XOFF (the serial layer does its own),
// reads return as soon as one byte waits. The control flags (speed, line format, modem
// handling) are left as found.
termios RawModes(const termios& found);

}  // namespace vinta::platform
