// What the advertisement viewer and the list chooser share once the caller has
// chosen a plain text file: showing it, the prompt after it, and leaving the catalog.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "session/door.h"
#include "session/jump.h"
#include "session/pager.h"

namespace vinta::search {

// Shows the file just opened from its first line in bright cyan on a cleared
// screen, on the pages of pager; its lines are read as site. False when the
// caller's N at the More prompt stopped it; true at the file's end, where more
// lines may follow on the same pages.
bool ShowPlainFile(session::CallerTerminal& terminal, const session::Pager& pager, session::TextFile& file,
                   session::Site site);

// "(C)hoose another <noun>, (R)epeat this <noun>, (Q)uit? ": C goes to another,
// R closes the file and calls show_again, Q leaves the catalog.
[[noreturn]] void ShownFileMenu(session::Door& door, const std::string& noun, session::Place another,
                                const std::function<void()>& show_again);

// Back to the main menu without the pause, out of the search menu.
[[noreturn]] void LeaveCatalog(session::Door& door);

}  // namespace vinta::search
