// The notice for a list that exists but cannot be read.
#pragma once

#include <string>

#include "session/door.h"

namespace vinta::search {

// The current list's full name: SelectDir and its file name.
std::string CurrentListPath(const session::NodeConfig& config, const session::CurrentList& list);

// In bright red: the caller's name, "Error reading", the list's full name and the
// sysop to tell; the sysop is told the trouble (session::FailureTrouble).
void SayListReadError(session::Door& door, const std::string& list, const std::string& trouble);

// The notice, then the catalog prompt offering " (L)ist,".
[[noreturn]] void ListReadError(session::Door& door, const std::string& list, const std::string& trouble);

}  // namespace vinta::search
