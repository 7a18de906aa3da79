// The event log VINTA.LOG that every node appends to.
#pragma once

#include <cstdint>
#include <string>

#include "session/door.h"
#include "session/site.h"

namespace vinta::session {

// The caller's name padded (or cut) to the 32 characters that begin every line.
std::string NameField(const DoorSession& session);
// " (MM-DD-YYYY) (HH:MM)".
std::string TimeStamp(platform::Clock& clock);
// Appends NameField + event + time stamp as one line, holding the log exclusively
// for that one write. A failure is thrown at site.
void LogEvent(Door& door, const std::string& event, Site site);
// The failure line: " Error n / site", the time stamp and the local-mode digit;
// shown on the local screen too unless the screen already holds a notice of it.
void LogFailure(Door& door, std::int16_t error_number, Site site, bool show_locally = true);

}  // namespace vinta::session
