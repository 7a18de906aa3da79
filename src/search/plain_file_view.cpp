/*
 * Shows an opened text file through the pager and then holds the caller at the prompt that follows
 * it. ShowPlainFile leaves the file open; the menu closes it before a repeat.
 */
#include "search/plain_file_view.h"

#include "session/caller_io.h"
#include "session/shared_texts.h"
#include "session/start_up.h"

namespace vinta::search {

bool ShowPlainFile(session::CallerTerminal& terminal, const session::Pager& pager, session::TextFile& file,
                   session::Site site) {
  terminal.ClearScreen();
  while (!file.AtEnd()) {
    terminal.Say(session::kMenuColour, file.ReadLine(site));
    // Asked after each line, so an N given at the file's last line also returns false. An empty
    // file returns true.
    if (pager.Stopped()) return false;
  }
  return true;
}

void ShownFileMenu(session::Door& door, const std::string& noun, session::Place another,
                   const std::function<void()>& show_again) {
  door.session.catalog.PageCount = 0;
  for (;;) {
    door.terminal.Prompt(session::kPromptColour,
                         session::LF + "(C)hoose another " + noun + ", (R)epeat this " + noun + ", (Q)uit? ");
    const std::string answer = door.terminal.Ask();
    if (answer == "C") session::GoTo(another);
    if (answer == "Q") LeaveCatalog(door);
    // Once show_again returns, the loop puts the question again, as it does for an answer it does
    // not know.
    if (answer == "R") {
      door.CloseWorkFile();
      show_again();
    }
  }
}

void LeaveCatalog(session::Door& door) {
  door.session.menu_return.InSearchMenu = false;
  session::BackToMenuWithoutPause(door, true);
}

}  // namespace vinta::search
