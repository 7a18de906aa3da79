// The drop files of the boards the door was first written for: DORINFOn.DEF
// (RBBS-PC, QuickBBS), the 128-byte record of PCBOARD.SYS and AUNTIE.SYS, and
// CALLINFO.BBS (Wildcat!).
#pragma once

#include <string>

#include "session/board_types.h"

namespace vinta::session {

// DORINFOn.DEF: the caller's names, the port (COM0 is a local logon), the speed,
// the graphics field and the minutes left on line 12.
void ReadDorinfo(const DropFileTarget& target, const std::string& path);

// The fixed record: the speed ("LOCAL" is a local logon), the full name, the
// graphics flag and the minutes left as a little-endian word. A short file fails.
void ReadPcboardRecord(const DropFileTarget& target, const std::string& path);

// CALLINFO.BBS: the full name, a speed code (5 is a local logon), the minutes left
// and the graphics word.
void ReadCallinfo(const DropFileTarget& target, const std::string& path);

}  // namespace vinta::session
