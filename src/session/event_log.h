// The event log VINTA.LOG that every node appends to.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "session/door.h"
#include "session/site.h"

namespace vinta::session {

// The caller's name padded (or cut) to the 32 characters that begin every line.
std::string NameField(const DoorSession& session);
// " (MM-DD-YYYY) (HH:MM)".
std::string TimeStamp(platform::Clock& clock);
// What the log's lines are made from and go through: the file system, the clock of
// their time stamps, the session whose caller they name, the local screen that shows
// a failure line, and the display channel, which each line closes before it is
// appended.
struct EventLog {
  platform::FileSystem& files;
  platform::Clock& clock;
  machine::Console& console;
  const DoorSession& session;
  std::unique_ptr<TextFile>& display_channel;
};

// The event log of one session.
EventLog EventLogOf(Door& door);

// Appends NameField + event + time stamp as one line, holding the log exclusively
// for that one write. A failure is thrown at site.
void LogEvent(const EventLog& log, const std::string& event, Site site);
// The failure line: " Error n / site", the time stamp and the local-mode digit;
// shown on the local screen too unless the screen already holds a notice of it.
void LogFailure(const EventLog& log, std::int16_t error_number, Site site, bool show_locally = true);

}  // namespace vinta::session
