/*
 * Runs the menu from which the current list is searched. Each entry works out which searches the
 * list allows, looks up its header, opens the list and resets the scan, and then asks until an
 * answer leads elsewhere. The searches rely on this preparation: they read through
 * door.list_handle and door.scan, and take the state column and the option texts from the
 * session's list.
 */
#include "search/search_menu.h"

#include <string>

#include "search/area_search.h"
#include "search/catalog_page.h"
#include "search/companion_files.h"
#include "search/header_lookup.h"
#include "search/list_details.h"
#include "search/list_read_error.h"
#include "search/list_record.h"
#include "search/search_page.h"
#include "search/state_search.h"
#include "search/text_search.h"
#include "session/caller_io.h"
#include "session/notices.h"
#include "session/shared_texts.h"
#include "session/sysop_report.h"
#include "session/text_file.h"

namespace vinta::search {
namespace {

using session::Door;

// Reached when the list's file is missing. The search menu mark is cleared first because the jump
// does not return.
[[noreturn]] void BackToCatalog(Door& door) {
  door.session.menu_return.InSearchMenu = false;
  OfferRelist(door.session.catalog);
  session::GoTo(session::Place::kCatalogPrompt);
}

// Opens the list for this entry of the menu; at most one list is ever held open.
void OpenCurrentList(Door& door) {
  std::string name = CurrentListPath(door.config, door.session.list);
  if (std::string why_not; !door.Exists(name, why_not)) {
    session::MissingFileNotice(session::NoticesOf(door), name, why_not);
    BackToCatalog(door);
  }
  // QuitSearch does not itself close the list, so one may still be open from the entry before. It
  // is closed before the handle is replaced below.
  door.CloseList();
  const sys::OpenedHandle opened =
      door.equipment.file_helpers.DosOpen(name, platform::Access::kRead, platform::Share::kDenyWrite);
  if (opened.error != sys::DosError::kNone) {
    // Held exclusively by another program.
    door.session.menu_return.InSearchMenu = false;
    ListReadError(session::NoticesOf(door), door.session.catalog, name,
                  session::FileTrouble(door.equipment.files, name, "") + ": " +
                      session::ErrorMeaning(session::ErrorForDosCode(sys::DosCode(opened.error))));
  }
  door.list_handle = opened.handle;
  // Zero counts and a full block status make the first Next read from the new handle, not take
  // records left over from the list before.
  ScanOf(door).Prepare();
  ReadListDetails(door.equipment.files, door.equipment.tell_sysop, door.session, door.config);
}

// Shared by the C and Q answers, which leave the menu for good; both must run it before their
// jump.
void CloseMenu(Door& door) {
  door.session.menu_return.SkipPause = true;
  door.CloseList();
  door.session.menu_return.InSearchMenu = false;
}

// The search menu; its first showing begins with lead.
[[noreturn]] void OfferSearches(Door& door, std::string lead) {
  session::DoorSession& state = door.session;
  state.menu_return.InSearchMenu = true;
  // Text that names no position gives 0, which drops the state option and makes the answer S do
  // nothing. The value and both option texts are kept in the session because TextSearch builds its
  // own prompt from them.
  state.list.StateColumnValue = ColumnNumber(state.list.StateColumn);
  state.list.StateOption = state.list.StateColumnValue != 0 ? "(S)tate, " : "";
  // Internet boards have no phone numbers, so their lists have no area-code search.
  state.list.AreaOption = state.list.Internet ? "" : "(A)rea code, ";
  // The sysop decides whether a caller may go on from an internet list to its boards.
  const bool connects = state.list.Internet && door.equipment.connect_reach != platform::ConnectReach::kOff;
  // For an internet list with connections allowed this gives " (O)pen a connection, (I)nfo on a
  // board,"; for any other kind of list it is empty. Each part brings its own leading blank, as it
  // follows "(T)ext,".
  const std::string connect_option =
      std::string(connects ? " (O)pen a connection," : "") + (state.list.Internet ? " (I)nfo on a board," : "");
  HeaderLookup(door);
  OpenCurrentList(door);
  for (;;) {
    door.terminal.Say(session::kMenuColour, lead + "Search this list by " + state.list.AreaOption +
                                                state.list.StateOption + "(T)ext," + connect_option);
    door.terminal.Prompt(session::kMenuColour, " (E)xplain symbols, (M)isc info, (C)hoose a list, or (Q)uit? ");
    const std::string answer = door.terminal.Ask();
    if (answer == "A" && !state.list.Internet) AreaSearch(door);
    if (answer == "E") ShowCompanion(door, ".SYM");
    if (answer == "M") ShowCompanion(door, ".INF");
    if (answer == "S" && state.list.StateColumnValue > 0) StateSearch(door);
    if (answer == "T") TextSearch(door);
    if (answer == "O" && connects) session::GoTo(session::Place::kBoardConnect);
    if (answer == "I" && state.list.Internet) session::GoTo(session::Place::kBoardInfo);
    if (answer == "C") {
      CloseMenu(door);
      OfferRelist(door.session.catalog);
      session::GoTo(session::Place::kListChooser);
    }
    if (answer == "Q") {
      CloseMenu(door);
      session::GoTo(session::Place::kBackToMenuWithLine);
    }
    // Only the first showing may begin with the lead; without this, an unknown answer would repeat
    // the empty line of a list just chosen.
    lead.clear();
  }
}

}  // namespace

// The entry is unused; the parameter is there because the table of places holds this function.
void SearchMenu(Door& door, session::PlaceEntry) { OfferSearches(door, ""); }

void ChosenListMenu(Door& door, session::PlaceEntry) { OfferSearches(door, session::LF); }

}  // namespace vinta::search
