// The two companion files of a list: its symbol explanations (.SYM) and its
// general information (.INF).
#pragma once

#include <string>

#include "session/door.h"

namespace vinta::search {

// SelectDir, the list's name up to its first "." and the extension.
std::string CompanionName(const session::NodeConfig& config, const session::CurrentList& list,
                          const std::string& extension);

// Shows the current list's companion file with the extension; back to the search
// menu without a pause.
[[noreturn]] void ShowCompanion(session::Door& door, const std::string& extension);

}  // namespace vinta::search
