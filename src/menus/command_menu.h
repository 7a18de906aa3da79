// The main command prompt, the menu screen, help and the caller's display toggles.
#pragma once

#include <string>

#include "session/door.h"
#include "session/place_entry.h"

namespace vinta::menus {

// The help file that the H command shows.
inline const std::string kHelpFile = "VINTA.HLP";

// The main prompt: reads a command and dispatches it.
[[noreturn]] void CommandPrompt(session::Door& door, session::PlaceEntry entry);
// The menu screen (unless in expert mode), then the prompt.
[[noreturn]] void MainMenu(session::Door& door, session::PlaceEntry entry);
// The menu file, or in expert mode a line holding one space.
void ShowMenuScreen(session::Door& door);

}  // namespace vinta::menus
