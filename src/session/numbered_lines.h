// What the line-numbered drop files (DOOR.SYS, DOOR32.SYS) have in common: a file
// read as its first lines, caller names that may be one word, and minute counts
// of any size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "session/door_session.h"
#include "session/site.h"

namespace vinta::platform {
class FileSystem;
}

namespace vinta::session {

// Lines 1 to needed of the file (element 0 is line 1), then up to wanted - needed
// more if the file holds them. A file that ends before line needed fails at site
// (error 62), as any short drop file does.
std::vector<std::string> ReadNumberedLines(platform::FileSystem& files, const std::string& path, std::size_t needed,
                                           std::size_t wanted, Site site);

// A whole number on a line (blanks around it allowed); any other text fails at
// site (error 13). Values beyond a 16-bit count are held at its ends, so that the
// start-up limits them as it limits every other large count.
std::int16_t WideCount(const std::string& line, Site site);
// The same for a value that must fit a 32-bit integer (a descriptor).
std::int32_t WholeNumber(const std::string& line, Site site);

// The caller's names from a full name: the first word, and the rest after its
// first blank. A one-word name (a handle, which today's boards allow) is a first
// name alone.
void TakeCallerName(DoorSession& session, const std::string& full_name);

}  // namespace vinta::session
