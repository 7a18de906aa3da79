/*
 * Runs a session as a chain of steps, each started from the same loop. A step ends by throwing: a
 * Jump names the next place, a Failure goes to ErrorDispatch, and a SessionEnd leaves the loop.
 * The catch clauses only store the next step, so it starts after the stack of the last one is
 * unwound, and a long session does not nest its places.
 */
#include "door/door_loop.h"

#include <functional>
#include <stdexcept>

#include "features/download.h"
#include "door/error_dispatch.h"
#include "features/listing_catalog.h"
#include "search/ad_viewer.h"
#include "menus/command_menu.h"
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
  [[noreturn]] static void Start(Door& door) { StartDoor(door, PlaceEntry{}); }
  [[noreturn]] static void Enter(Door& door, Place place);
};

void Trampoline::Enter(Door& door, Place place) {
  switch (place) {
    // No case has a break, so the function called must not return: a return would run on into the
    // next case and enter a second place.
    case Place::kBackToMenu: BackToMenu(door, false, PlaceEntry{});
    case Place::kBackToMenuWithLine: BackToMenu(door, true, PlaceEntry{});
    case Place::kMainMenu: menus::MainMenu(door, PlaceEntry{});
    case Place::kCommandPrompt: menus::CommandPrompt(door, PlaceEntry{});
    case Place::kSearchMenu: search::SearchMenu(door, PlaceEntry{});
    case Place::kListChooser: search::ListChooser(door, PlaceEntry{});
    case Place::kCatalogPrompt: search::CatalogPrompt(door, PlaceEntry{});
    case Place::kAdViewer: search::AdViewer(door, PlaceEntry{});
    case Place::kAdPrompt: search::AdPrompt(door, PlaceEntry{});
    case Place::kAdMenu: search::AdMenu(door, PlaceEntry{});
    case Place::kDownloadCatalogPrompt: features::DownloadCatalogPrompt(door, PlaceEntry{});
    case Place::kDownloadCommand: features::DownloadCommand(door, PlaceEntry{});
    case Place::kAddListing: features::AddListing(door, PlaceEntry{});
    case Place::kListingListPrompt: features::ListingListPrompt(door, PlaceEntry{});
    case Place::kListingDatabasePrompt: features::ListingDatabasePrompt(door, PlaceEntry{});
    case Place::kListingMenu: features::ListingMenu(door, PlaceEntry{});
    case Place::kShowEpilogue: ShowEpilogue(door, PlaceEntry{});
    case Place::kLeaveDoor: LeaveDoor(door, PlaceEntry{});
    case Place::kReturnToBoard: ReturnToBoard(door, PlaceEntry{});
    case Place::kNoCarrierExit: NoCarrierExit(door, PlaceEntry{});
    case Place::kCarrierLost: CarrierLost(door, PlaceEntry{});
    case Place::kCloseAndEnd: CloseAndEnd(door, PlaceEntry{});
  }
  // Reached only by a value that no case names. None of RunSession's catch clauses takes a
  // std::logic_error, so it leaves the loop.
  throw std::logic_error("no such place");
}

}  // namespace vinta::session

namespace vinta::door {

using session::Door;
using session::Trampoline;

void RunSession(Door& door) {
  // Set before the first step, so the handler is in place during start-up as well. The loop itself
  // calls ErrorDispatch directly.
  door.failure_handler = ErrorDispatch;
  std::function<void()> step = [&door] { Trampoline::Start(door); };
  for (;;) {
    try {
      step();
      // Only a failure that its own step gets over returns; the prompt follows.
      step = [&door] { Trampoline::Enter(door, session::Place::kCommandPrompt); };
    } catch (const session::Jump& jump) {
      session::ReportPlace(door, jump.place);
      // The place is copied into the step because the caught Jump is gone once this clause ends.
      step = [&door, place = jump.place] { Trampoline::Enter(door, place); };
    } catch (const session::Failure& failure) {
      // The failure is held by value, as it must outlive this clause. ErrorDispatch then runs
      // inside the try, so the Jump it throws is caught here like one from a place.
      step = [&door, failure] { ErrorDispatch(door, failure); };
    } catch (const session::SessionEnd&) {
      session::ShowSysopReasons(door);
      session::ReportEnd(door);
      return;
    }
  }
}

}  // namespace vinta::door
