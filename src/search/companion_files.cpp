/*
 * Finds the file that goes with a list by swapping the extension, and shows it line by line until
 * it ends or the caller stops it.
 */
#include "search/companion_files.h"

#include "session/caller_io.h"
#include "session/notices.h"
#include "session/pager.h"

namespace vinta::search {

std::string CompanionName(const session::NodeConfig& config, const session::CurrentList& list,
                          const std::string& extension) {
  const std::string& name = list.ListName;
  // Without a "." find gives npos and substr keeps the whole name; "AREA.BBS" with ".INF" gives
  // "AREA.INF".
  return config.SelectDir + name.substr(0, name.find('.')) + extension;
}

void ShowCompanion(session::Door& door, const std::string& extension) {
  std::string name = CompanionName(door.config, door.session.list, extension);
  // Set before the file is looked for, so it holds on the missing-file way out as well.
  door.session.menu_return.SkipPause = true;
  if (!door.Exists(name)) {
    session::MissingFileNotice(session::NoticesOf(door), name);
    session::GoTo(session::Place::kBackToMenuWithLine);
  }
  door.CloseWorkFile();
  session::TextFile& file = door.OpenWorkFile(name, session::Site::kCompanionFile);
  door.terminal.ClearScreen();
  session::Pager pager(door.terminal, session::PageKind::kListing);
  while (!file.AtEnd()) {
    door.terminal.Say(session::kNoticeColour, file.ReadLine(session::Site::kCompanionFile));
    if (pager.Stopped()) break;
  }
  session::GoTo(session::Place::kBackToMenu);
}

}  // namespace vinta::search
