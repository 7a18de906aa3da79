// The text of the sysop's status line, apart from where and how it is drawn.
#pragma once

#include <string>

#include "session/door_session.h"

namespace vinta::session {

// The 80 columns of the status line in CP437: the caller's name from column 1, the
// program's name from 32, the node from 42, the minutes left from 50 and the sysop's
// keys from 65. A field too long for its place runs on until the next field begins
// and covers it from there; nothing runs past column 80.
std::string StatusText(const DoorSession& session);

}  // namespace vinta::session
