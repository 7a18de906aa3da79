// Texts that the door writes for the sysop (the event log, the status line) may
// carry bytes from a drop file or a caller. No control byte among them may act on
// the sysop's terminal or split a log line.
#pragma once

#include <string>
#include <string_view>

namespace vinta::session {

// What stands in for a control byte.
inline constexpr char kControlStandIn = '?';

// The text with every control byte (codes 0-31 and 127: ESC, CR, LF, ...) replaced
// by kControlStandIn, byte for byte, so that it keeps its length and columns.
std::string VisibleText(std::string_view text);

}  // namespace vinta::session
