// The search of the current list for a piece of text: within one area code, one
// state, or the entire list.
#pragma once

#include <optional>
#include <string>

#include "session/door.h"

namespace vinta::search {

// Asks the question until the answer has at most 15 characters, and returns it;
// none for an empty answer, which quits the search.
std::optional<std::string> AskShortText(session::CallerTerminal& terminal, const std::string& question);

// Asks for the text and its scope; ends at the search menu.
[[noreturn]] void TextSearch(session::Door& door);

}  // namespace vinta::search
