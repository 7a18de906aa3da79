// Texts that reach the sysop's terminal or his log may carry bytes from a drop file,
// a caller or a file another program left in the run directory. No byte among them
// may act on his terminal, split a line or move a column: each such byte is replaced
// by one stand-in, one for one.
#pragma once

#include <string>
#include <string_view>

namespace vinta::machine {

// What stands in for a control byte.
inline constexpr char kControlStandIn = '?';

// For text written straight to a terminal of unknown kind (--nodes, --watch, the
// door's messages on standard error): every C0 control (0-31), DEL (127) and every
// byte of the C1 range (128-159), which an 8-bit terminal obeys as a control even
// where a UTF-8 one ignores it (0x9B alone is CSI there).
std::string TerminalText(std::string_view text);

// For CP437 text that the door keeps as CP437 (the event log, the status line):
// C0 controls and DEL, and of the C1 range only the bytes that open a control
// sequence or string on an 8-bit terminal (DCS 0x90, SOS 0x98, CSI 0x9B, OSC 0x9D,
// PM 0x9E, APC 0x9F). The other bytes of 128-159 are letters of code page 437
// (0x81 is u-umlaut) and stay.
std::string Cp437Text(std::string_view text);

}  // namespace vinta::machine
