#include "search/companion_files.h"

#include "session/caller_io.h"
#include "session/notices.h"

namespace vinta::search {

namespace {}  // namespace

std::string CompanionName(const session::Door& door, const std::string& extension) {
  const std::string& list = door.session.list.ListName;
  return door.config.SelectDir + list.substr(0, list.find('.')) + extension;
}

void ShowCompanion(session::Door& door, const std::string& extension) {
  session::CallerIoState& io = door.io;
  std::string name = CompanionName(door, extension);
  door.session.menu_return.SkipPause = true;
  if (!door.Exists(name)) {
    session::MissingFileNotice(door, name);
    session::GoTo(session::Place::kBackToMenuWithLine);
  }
  door.CloseWorkFile();
  session::TextFile& file = door.OpenWorkFile(name, session::Site::kCompanionFile);
  session::ClearScreen(door);
  io.PagingOn = true;
  io.LineCount = 0;
  io.ListingMode = true;
  while (!file.AtEnd()) {
    session::Say(door, session::kNoticeColour, file.ReadLine(session::Site::kCompanionFile));
    if (io.MoreAnswer == "N") {
      io.ListingMode = false;
      io.MoreAnswer.clear();
      break;
    }
  }
  session::GoTo(session::Place::kBackToMenu);
}

}  // namespace vinta::search
