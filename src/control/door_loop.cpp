#include "control/door_loop.h"

#include <functional>
#include <stdexcept>

#include "control/error_dispatch.h"
#include "features/board_card.h"
#include "features/board_connect.h"
#include "features/download.h"
#include "features/listing_catalog.h"
#include "menus/command_menu.h"
#include "search/ad_viewer.h"
#include "search/list_chooser.h"
#include "search/search_menu.h"
#include "session/jump.h"
#include "session/node_report.h"
#include "session/place_entry.h"
#include "session/start_up.h"
#include "session/sysop_report.h"

namespace vinta::session {

// The maker of place entries, declared beside them so that the loop can sit at
// the top of the door, above every place it enters.
class Trampoline {
 public:
  // A place: what the list of nodes shows while the caller is there (nullptr: the
  // menu that the return leads to), and the way in.
  struct Row {
    Place place;
    const char* where;
    void (*enter)(Door& door);
  };
  [[noreturn]] static void Start(Door& door) { StartDoor(door, PlaceEntry{}); }
  static const Row& RowOf(Place place);

 private:
  static const Row kRows[];
};

// The one table from a place's name to its code.
const Trampoline::Row Trampoline::kRows[] = {
    {Place::kBackToMenu, nullptr, [](Door& door) { BackToMenu(door, false, PlaceEntry{}); }},
    {Place::kBackToMenuWithLine, nullptr, [](Door& door) { BackToMenu(door, true, PlaceEntry{}); }},
    {Place::kMainMenu, "menu", [](Door& door) { menus::MainMenu(door, PlaceEntry{}); }},
    {Place::kCommandPrompt, "menu", [](Door& door) { menus::CommandPrompt(door, PlaceEntry{}); }},
    {Place::kSearchMenu, "search", [](Door& door) { search::SearchMenu(door, PlaceEntry{}); }},
    {Place::kListChooser, "search", [](Door& door) { search::ListChooser(door, PlaceEntry{}); }},
    {Place::kCatalogPrompt, "search", [](Door& door) { search::CatalogPrompt(door, PlaceEntry{}); }},
    {Place::kAdViewer, "advertisements", [](Door& door) { search::AdViewer(door, PlaceEntry{}); }},
    {Place::kAdPrompt, "advertisements", [](Door& door) { search::AdPrompt(door, PlaceEntry{}); }},
    {Place::kAdMenu, "advertisements", [](Door& door) { search::AdMenu(door, PlaceEntry{}); }},
    {Place::kDownloadCatalogPrompt, "download",
     [](Door& door) { features::DownloadCatalogPrompt(door, PlaceEntry{}); }},
    {Place::kDownloadCommand, "download", [](Door& door) { features::DownloadCommand(door, PlaceEntry{}); }},
    {Place::kBoardConnect, "connect", [](Door& door) { features::BoardConnect(door, PlaceEntry{}); }},
    {Place::kBoardInfo, "search", [](Door& door) { features::BoardInfo(door, PlaceEntry{}); }},
    {Place::kAddListing, "listing", [](Door& door) { features::AddListing(door, PlaceEntry{}); }},
    {Place::kListingListPrompt, "listing", [](Door& door) { features::ListingListPrompt(door, PlaceEntry{}); }},
    {Place::kListingDatabasePrompt, "listing", [](Door& door) { features::ListingDatabasePrompt(door, PlaceEntry{}); }},
    {Place::kListingMenu, "listing", [](Door& door) { features::ListingMenu(door, PlaceEntry{}); }},
    {Place::kShowEpilogue, "leaving", [](Door& door) { ShowEpilogue(door, PlaceEntry{}); }},
    {Place::kLeaveDoor, "leaving", [](Door& door) { LeaveDoor(door, PlaceEntry{}); }},
    {Place::kReturnToBoard, "leaving", [](Door& door) { ReturnToBoard(door, PlaceEntry{}); }},
    {Place::kNoCarrierExit, "leaving", [](Door& door) { NoCarrierExit(door, PlaceEntry{}); }},
    {Place::kCarrierLost, "leaving", [](Door& door) { CarrierLost(door, PlaceEntry{}); }},
    {Place::kCloseAndEnd, "leaving", [](Door& door) { CloseAndEnd(door, PlaceEntry{}); }},
};

const Trampoline::Row& Trampoline::RowOf(Place place) {
  for (const Row& row : kRows)
    if (row.place == place) return row;
  throw std::logic_error("no such place");
}

}  // namespace vinta::session

namespace vinta::control {
namespace {

using session::Door;
using session::Trampoline;

// The session goes on at place: it is entered, and the list of nodes hears of it first.
void GoOnAt(Door& door, session::Place place) {
  const Trampoline::Row& row = Trampoline::RowOf(place);
  const bool in_search = door.session.menu_return.InSearchMenu;
  session::ReportPlace(door, place, row.where != nullptr ? row.where : in_search ? "search" : "menu");
  row.enter(door);
}

}  // namespace

void RunSession(Door& door) {
  door.failure_handler = ErrorDispatch;
  std::function<void()> step = [&door] { Trampoline::Start(door); };
  for (;;) {
    try {
      step();
      // Only a failure that its own step gets over returns; the prompt follows.
      step = [&door] { Trampoline::RowOf(session::Place::kCommandPrompt).enter(door); };
    } catch (const session::Jump& jump) {
      step = [&door, place = jump.place] { GoOnAt(door, place); };
    } catch (const session::Failure& failure) {
      step = [&door, failure] { ErrorDispatch(door, failure); };
    } catch (const session::SessionEnd&) {
      session::ShowSysopReasons(door);
      session::ReportEnd(door);
      if (!door.session.Started && door.equipment.start_failed) door.equipment.start_failed();
      return;
    }
  }
}

}  // namespace vinta::control
