// The texts that every part of the door shares.
#pragma once

#include <string>

namespace vinta::session {

inline const std::string ProgramName = "BBSVINTA";
inline const std::string ProgramVersion = "4.0";
inline const std::string CopyrightText = " (c) 2026 The BBSVINTA Team. All rights reserved.";
inline const std::string QuitHint = " ([ENTER] to quit)? ";
inline const std::string ContinueText = "Press [ENTER] to Continue";
inline const std::string RuleLine(79, '-');
// What a caller is told when every node of the door's range is taken and the sysop
// has no busy screen of his own.
inline const std::string BusyNotice = "All nodes of this door are in use - please call again later.";
// Erases one character on the local screen (character 29 moves the cursor left).
inline const std::string LocalErase = "\x1d \x1d";
// Erases one character on the caller's screen.
inline const std::string RemoteErase = "\b \b";
inline const std::string CR = "\r";
inline const std::string LF = "\n";
inline const std::string FF = "\f";
// Homes the cursor and erases the screen, for terminals that ignore FF.
inline const std::string AnsiHomeAndErase = "\x1b[H\x1b[2J";
// What the caller's colours are reset with while colour mode is on.
inline const std::string AnsiReset = "\x1b[0m";
// The reset sequence while colour mode is off: one NUL character.
inline const std::string NulReset(1, '\0');

}  // namespace vinta::session
