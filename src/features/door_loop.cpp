/*
 * Keeps one session going: RunSession holds the next thing to do in step, runs it, and picks the
 * following one from the exception that ends it. A Jump leads through Enter to the named place, a
 * Failure to ErrorDispatch, and SessionEnd leaves the loop. Each step is unwound before the next
 * begins, so the stack does not grow with the number of places visited.
 */
#include "features/door_loop.h"

#include <functional>
#include <stdexcept>

#include "features/download.h"
#include "features/error_dispatch.h"
#include "features/listing_catalog.h"
#include "search/ad_viewer.h"
#include "search/command_menu.h"
#include "search/list_chooser.h"
#include "search/search_menu.h"
#include "session/jump.h"
#include "session/start_up.h"

namespace vinta::features {
namespace {

using session::Door;
using session::Place;

// The cases need no break because entering a place ends by throwing; a place function that
// returned would run on into the next case.
[[noreturn]] void Enter(Door& door, Place place) {
  switch (place) {
    case Place::kBackToMenu: session::BackToMenu(door, false);
    case Place::kBackToMenuWithLine: session::BackToMenu(door, true);
    case Place::kMainMenu: search::MainMenu(door);
    case Place::kCommandPrompt: search::CommandPrompt(door);
    case Place::kSearchMenu: search::SearchMenu(door);
    case Place::kListChooser: search::ListChooser(door);
    case Place::kCatalogPrompt:
    case Place::kDownloadCatalogPrompt: search::CatalogPrompt(door);
    case Place::kAdViewer: search::AdViewer(door);
    case Place::kAdPrompt: search::AdPrompt(door);
    case Place::kAdMenu: search::AdMenu(door);
    case Place::kDownloadCommand: DownloadCommand(door);
    case Place::kDownloadChosen: DownloadChosen(door);
    case Place::kAddListing: AddListing(door);
    case Place::kListingListPrompt: ListingListPrompt(door);
    case Place::kListingDatabasePrompt: ListingDatabasePrompt(door);
    case Place::kListingMenu: ListingMenu(door);
    case Place::kShowEpilogue: session::ShowEpilogue(door);
    case Place::kLeaveDoor: session::LeaveDoor(door);
    case Place::kReturnToBoard: session::ReturnToBoard(door);
    case Place::kNoCarrierExit: session::NoCarrierExit(door);
    case Place::kCarrierLost: session::CarrierLost(door);
    case Place::kCloseAndEnd: session::CloseAndEnd(door);
    case Place::kConvertList:
      // Only the list conversion utility resumes there, and it catches that itself.
      break;
  }
  // RunSession has no handler for this exception, so it passes out to the caller.
  throw std::logic_error("the list conversion is not part of a door session");
}

}  // namespace

void RunSession(Door& door) {
  std::function<void()> step = [&door] { session::StartDoor(door); };
  for (;;) {
    try {
      step();
      // Only a failure that its own step gets over returns; the prompt follows.
      step = [&door] { Enter(door, Place::kCommandPrompt); };
    } catch (const session::Jump& jump) {
      // The place is copied, as the exception may be gone when the step runs.
      step = [&door, place = jump.place] { Enter(door, place); };
    } catch (const session::Failure& failure) {
      // Handling is made a step of its own so that it runs inside the try: a Jump thrown from
      // within this catch clause would escape the loop.
      step = [&door, failure] { ErrorDispatch(door, failure); };
    } catch (const session::SessionEnd&) {
      return;
    }
  }
}

}  // namespace vinta::features
