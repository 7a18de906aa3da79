#include "search/plain_file_view.h"

#include "session/caller_io.h"
#include "session/shared_texts.h"
#include "session/start_up.h"

namespace vinta::search {

bool ShowPlainFile(session::Door& door, const std::string& name, session::Site site) {
  session::CallerIoState& io = door.io;
  session::TextFile& file = door.OpenWorkFile(name, site);
  io.LineCount = 0;
  io.ListingMode = true;
  session::ClearScreen(door);
  while (!file.AtEnd()) {
    session::Say(door, session::kMenuColour, file.ReadLine(site));
    if (io.MoreAnswer == "N") {
      io.ListingMode = false;
      io.MoreAnswer.clear();
      return false;
    }
  }
  return true;
}

void ShownFileMenu(session::Door& door, const std::string& noun, session::Place another,
                   const std::function<void()>& show_again) {
  door.session.catalog.PageCount = 0;
  for (;;) {
    session::Prompt(door, session::kPromptColour,
                    session::LF + "(C)hoose another " + noun + ", (R)epeat this " + noun + ", (Q)uit? ");
    session::GetLine(door);
    const std::string& answer = door.io.InText;
    if (answer == "C") session::GoTo(another);
    if (answer == "Q") LeaveCatalog(door);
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
