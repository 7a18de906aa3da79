#include "control/door_loop.h"

#include <functional>
#include <stdexcept>

#include "control/error_dispatch.h"
#include "features/feature_places.h"
#include "menus/menu_places.h"
#include "search/search_places.h"
#include "session/jump.h"
#include "session/node_report.h"
#include "session/place_entry.h"
#include "session/place_row.h"
#include "session/session_places.h"
#include "session/start_up.h"
#include "session/sysop_report.h"

namespace vinta::session {

// The maker of place entries, declared beside them so that the loop can sit at
// the top of the door, above every place it enters.
class Trampoline {
 public:
  [[noreturn]] static void Start(Door& door) { StartDoor(door, PlaceEntry{}); }
  static void Enter(Door& door, const PlaceRow& row) { row.enter(door, PlaceEntry{}); }
  static const PlaceRow& RowOf(Place place);
};

// Every layer's places: the one way from a place's name to its code.
const PlaceRow& Trampoline::RowOf(Place place) {
  for (const PlaceRows places :
       {SessionPlaces(), menus::MenuPlaces(), search::SearchPlaces(), features::FeaturePlaces()})
    for (const PlaceRow& row : places)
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
  const session::PlaceRow& row = Trampoline::RowOf(place);
  const bool in_search = door.session.menu_return.InSearchMenu;
  const char* where = row.where != nullptr ? row.where : in_search ? "search" : "menu";
  session::ReportPlace(session::ReporterOf(door), place, where);
  Trampoline::Enter(door, row);
}

}  // namespace

void RunSession(Door& door) {
  door.failure_handler = ErrorDispatch;
  std::function<void()> step = [&door] { Trampoline::Start(door); };
  for (;;) {
    try {
      step();
      // Only a failure that its own step gets over returns; the prompt follows.
      step = [&door] { Trampoline::Enter(door, Trampoline::RowOf(session::Place::kCommandPrompt)); };
    } catch (const session::Jump& jump) {
      step = [&door, place = jump.place] { GoOnAt(door, place); };
    } catch (const session::Failure& failure) {
      step = [&door, failure] { ErrorDispatch(door, failure); };
    } catch (const session::SessionEnd&) {
      session::ShowSysopReasons(door.equipment.console, door.sysop_reasons);
      session::ReportEnd(session::ReporterOf(door));
      if (!door.session.Started && door.equipment.start_failed) door.equipment.start_failed();
      return;
    }
  }
}

}  // namespace vinta::control
