/*
 * Lets the caller pick a BBS list from the list catalog and opens it. ListChooser shows the pages
 * and CatalogPrompt takes the answers, both through the description in kLists, whose choose
 * function is ChooseEntry. That function finds the entry again, stores it as the session's current
 * list, and then either shows a plain list or goes to the menu of a searchable one.
 */
#include "search/list_chooser.h"

#include <string>

#include "search/catalog_files.h"
#include "search/catalog_page.h"
#include "search/choice_catalog.h"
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

// Shows the plain list from its first line; the caller's N stops it.
void ShowPlainListFile(session::CallerTerminal& terminal, session::TextFile& file) {
  const session::Pager pager(terminal, session::PageKind::kListing);
  // A listing the caller stopped gets no end line.
  if (!ShowPlainFile(terminal, pager, file, session::Site::kPlainList)) return;
  std::string end = "[ End of list ]";
  session::CentreText(end);
  terminal.Say(session::kPromptColour, LF + end);
}

[[noreturn]] void ShowPlainList(Door& door) {
  std::string name = CurrentListPath(door.config, door.session.list);
  if (std::string why_not; !door.Exists(name, why_not)) {
    session::MissingFileNotice(session::NoticesOf(door), name, why_not);
    OfferRelist(door.session.catalog);
    GoTo(Place::kCatalogPrompt);
  }
  ShowPlainListFile(door.terminal, door.OpenWorkFile(name, session::Site::kPlainList));
  // The callback holds door and name by reference, so it may run only while this function is still
  // active. It opens the file anew, so that each showing begins at the first line.
  ShownFileMenu(door, "list", Place::kListChooser, [&door, &name] {
    ShowPlainListFile(door.terminal, door.OpenWorkFile(name, session::Site::kPlainList));
  });
}

[[noreturn]] void ChooseEntry(Door& door) {
  CatalogEntry entry;
  switch (FindCatalogEntry(door, kListCatalog, CatalogFormat::kLists, session::Site::kCatalogLookup, entry)) {
    // The catalog held fewer entries than the number typed, so it is shown again from its first
    // page; an entry that ends the catalog only brings back the prompt.
    case Lookup::kCatalogEnded: GoTo(Place::kListChooser);
    case Lookup::kEntryEnded: GoTo(Place::kCatalogPrompt);
    case Lookup::kFound: break;
  }
  session::CurrentList& state = door.session.list;
  // The mark must come off before the name is stored, because CurrentListPath uses ListName as a
  // file name.
  state.Internet = TakeInternetMark(entry.name);
  // FindHeader upper-cases the names it reads and compares them exactly with ListName, so this one
  // must be in upper case too.
  sys::UpperCase(entry.name);
  state.AreaColumn = ColumnNumber(entry.area_column);
  door.CloseWorkFile();
  state.ListName = entry.name;
  state.StateColumn = entry.state_column;
  // ShowPlainList takes its path from ListName, so the current list has to be filled in by now.
  if (!IsSearchable(entry)) ShowPlainList(door);
  GoTo(Place::kChosenListMenu);
}

const ChoiceCatalog kLists{.file = kListCatalog,
                           .format = CatalogFormat::kLists,
                           .verb = "see,",
                           .prompt = Place::kCatalogPrompt,
                           .restart = Place::kListChooser,
                           .choose = ChooseEntry};

}  // namespace

void ListChooser(Door& door, session::PlaceEntry) {
  session::RequireFeature(session::NoticesOf(door), door.config.SelectEnabled, "[S]elect BBS list");
  ShowChoiceCatalog(door, kLists);
}

void CatalogPrompt(Door& door, session::PlaceEntry) { ChoiceCatalogPrompt(door, kLists); }

}  // namespace vinta::search
