#include "search/list_chooser.h"

#include <string>

#include "search/catalog_files.h"
#include "search/catalog_page.h"
#include "search/list_read_error.h"
#include "search/list_record.h"
#include "search/plain_file_view.h"
#include "session/caller_io.h"
#include "session/notices.h"
#include "session/shared_texts.h"
#include "sys/string_helpers.h"

namespace vinta::search {
namespace {

using session::Door;
using session::GoTo;
using session::LF;
using session::Place;


bool DownloadMode(const Door& door) { return door.session.CatalogMode == 1; }


CatalogFormat FormatOf(const Door& door) {
  return DownloadMode(door) ? CatalogFormat::kDownloads : CatalogFormat::kLists;
}

void ShowPage(Door& door) {
  ShowCatalogPage(door, FormatOf(door), session::Site::kCatalogPage);
  CloseCatalogFrame(door, !DownloadMode(door));
}

// Shows the plain list from its first line; the caller's N stops it.
void ShowPlainListFile(Door& door, const std::string& name) {
  door.io.PagingOn = true;
  if (!ShowPlainFile(door, name, session::Site::kPlainList)) return;
  std::string end = "[ End of list ]";
  session::CentreText(end);
  session::Say(door, 7, true, LF + end);
  door.io.ListingMode = false;
}

[[noreturn]] void ShowPlainList(Door& door) {
  std::string name = CurrentListPath(door);
  if (!door.Exists(name)) {
    session::MissingFileNotice(door, name);
    OfferRelist(door);
    GoTo(Place::kCatalogPrompt);
  }
  ShowPlainListFile(door, name);
  ShownFileMenu(door, "list", Place::kListChooser, [&door, &name] { ShowPlainListFile(door, name); });
}

[[noreturn]] void ChooseEntry(Door& door) {
  if (DownloadMode(door)) GoTo(Place::kDownloadChosen);
  CatalogEntry entry;
  switch (FindCatalogEntry(door, ChooserCatalog(door), CatalogFormat::kLists, session::Site::kCatalogLookup, entry)) {
    case Lookup::kCatalogEnded: GoTo(Place::kListChooser);
    case Lookup::kEntryEnded: GoTo(Place::kCatalogPrompt);
    case Lookup::kFound: break;
  }
  session::DoorSession& state = door.session;
  sys::UpperCase(entry.name);
  state.AreaColumn = ColumnNumber(entry.area_column);
  door.CloseWorkFile();
  state.ListName = entry.name;
  state.StateColumn = entry.state_column;
  if (!IsSearchable(entry)) ShowPlainList(door);
  door.io.OutText = LF;
  GoTo(Place::kSearchMenu);
}

}  // namespace

void ListChooser(Door& door, session::PlaceEntry) {
  if (DownloadMode(door)) GoTo(Place::kDownloadCommand);
  session::RequireFeature(door, door.config.SelectEnabled, "[S]elect BBS list");
  door.session.CatalogVerb = "see,";
  ShowCatalogFromStart(door);
}

void ShowCatalogFromStart(Door& door) {
  StartCatalogPass(door, ChooserCatalog(door), session::Site::kCatalogPage);
  ShowPage(door);
  GoTo(Place::kCatalogPrompt);
}

void CatalogPrompt(Door& door, session::PlaceEntry) {
  for (;;) {
    const session::DoorSession& state = door.session;
    std::string prompt = LF + "Enter # of list to " + state.CatalogVerb + state.PageOptions + " (Q)uit? ";
    switch (AnswerCatalogPrompt(door, prompt)) {
      case CatalogAnswer::kNextPage: ShowPage(door); break;
      case CatalogAnswer::kRestart: GoTo(Place::kListChooser);
      case CatalogAnswer::kQuit: LeaveCatalog(door);
      case CatalogAnswer::kChoose: ChooseEntry(door);
      case CatalogAnswer::kAgain: break;
    }
  }
}

}  // namespace vinta::search
